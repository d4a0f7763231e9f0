#!/usr/bin/python3
"""A desktop notification service of our own, for the end-to-end tests.

    notification_service.py LOG

Owns org.freedesktop.Notifications on the session bus named by
DBUS_SESSION_BUS_ADDRESS and writes every Notify call it gets to LOG, one line
of JSON each: the application name, the summary, the body, the urgency hint
and the desktop entry hint.
Writes "ready" on standard output once it owns the name; runs until killed.

Runs with Debian's own Python, which carries the dbus bindings.
"""

import json
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.freedesktop.Notifications"


class Notifications(dbus.service.Object):
    def __init__(self, bus, log):
        super().__init__(bus, "/org/freedesktop/Notifications")
        self.log = log
        self.last_id = 0

    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout):
        self.last_id += 1
        urgency = hints.get("urgency")
        entry = hints.get("desktop-entry")
        record = {
            "app_name": str(app_name),
            "summary": str(summary),
            "body": str(body),
            "urgency": None if urgency is None else int(urgency),
            "desktop_entry": None if entry is None else str(entry),
        }
        with open(self.log, "a", encoding="utf-8") as out:
            out.write(json.dumps(record, ensure_ascii=False) + "\n")
        return self.last_id

    @dbus.service.method(NAME, out_signature="as")
    def GetCapabilities(self):
        return ["body"]

    @dbus.service.method(NAME, out_signature="ssss")
    def GetServerInformation(self):
        return ["vorquel-e2e", "vorquel", "1", "1.2"]

    @dbus.service.method(NAME, in_signature="u")
    def CloseNotification(self, notification_id):
        pass


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: notification_service.py LOG")
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    service = Notifications(bus, sys.argv[1])
    print("ready", flush=True)
    try:
        GLib.MainLoop().run()
    finally:
        del service, name


if __name__ == "__main__":
    main()
