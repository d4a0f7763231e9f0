"""Sends COUNT calls of one of Vorquel's methods on the session bus as fast as
a loop can, without waiting for any answer, then one call that waits: its
answer comes after all the others have been handled. Prints the moment just
before the first call and the moment the last answer came, in milliseconds on
CLOCK_MONOTONIC (the clock the bench's other watchers read).

    bus_flood.py COUNT METHOD
    bus_flood.py COUNT --read PROPERTY    (reads of one property, which change nothing)
"""
import sys
import time

import dbus
import dbus.lowlevel

SERVICE = "org.example.vorquel.Vorquel"
PATH = "/org/example/vorquel/Vorquel"


def now_ms():
    return time.clock_gettime(time.CLOCK_MONOTONIC) * 1000


def main():
    count, member = int(sys.argv[1]), sys.argv[2:]
    bus = dbus.SessionBus()
    properties = dbus.Interface(bus.get_object(SERVICE, PATH), "org.freedesktop.DBus.Properties")
    properties.Get(SERVICE, "Mode")  # the connection and the name's owner are known before the clock starts
    calls = []
    for _ in range(count):
        if member[0] == "--read":
            message = dbus.lowlevel.MethodCallMessage(SERVICE, PATH, "org.freedesktop.DBus.Properties", "Get")
            message.append(SERVICE, member[1], signature="ss")
        else:
            message = dbus.lowlevel.MethodCallMessage(SERVICE, PATH, SERVICE, member[0])
        message.set_no_reply(True)
        calls.append(message)
    start = now_ms()
    for message in calls:
        bus.send_message(message)
    bus.flush()
    properties.Get(SERVICE, "Readout", timeout=600)  # a slow disk takes its time: the figure says how long
    print(f"{start:.3f} {now_ms():.3f}")


main()
