"""Sends COUNT calls of one method to Vorquel on the session bus as fast as a
script's loop can, without waiting for any answer, then one call that waits:
its answer comes after all the others have been handled.

    remote_flood.py COUNT INTERFACE METHOD [SIGNATURE ARG...]
"""
import sys

import dbus
import dbus.lowlevel

SERVICE = "org.example.vorquel.Vorquel"
PATH = "/org/example/vorquel/Vorquel"


def main():
    count, interface, method = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    signature, args = (sys.argv[4], sys.argv[5:]) if len(sys.argv) > 4 else ("", [])
    args = [int(a) if code == "i" else (a == "true") if code == "b" else a for code, a in zip(signature, args)]
    if signature == "sava{sv}":  # an action by name, with no parameter and no platform data
        args = [args[0], dbus.Array([], signature="v"), dbus.Dictionary({}, signature="sv")]
    bus = dbus.SessionBus()
    for _ in range(count):
        message = dbus.lowlevel.MethodCallMessage(SERVICE, PATH, interface, method)
        message.set_no_reply(True)
        if signature:
            message.append(signature=signature, *args)
        bus.send_message(message)
    bus.flush()
    # Answered in turn, after every call above.
    properties = dbus.Interface(bus.get_object(SERVICE, PATH), "org.freedesktop.DBus.Properties")
    print(properties.Get(SERVICE, "Readout"))


main()
