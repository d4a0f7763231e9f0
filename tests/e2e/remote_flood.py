"""Sends COUNT calls of one method to Vorquel on the session bus as fast as a
script's loop can, a thousand ahead of their answers, and takes the answers as
they come: every call must get one, the one expected, and none may come later
than BOUND seconds after the one before it. The window answers in turn, so a
slow machine makes the flood longer, while a window that stops answering fails
it. Then prints the read-out, read after all of them; on the standard error,
how long it took.

    remote_flood.py [--answer ANSWER] COUNT INTERFACE METHOD [SIGNATURE ARG...]

ANSWER is "ok" (the default) or the name of the error each call must get.
"""
import collections
import os
import sys
import threading
import time

import dbus
import dbus.lowlevel

SERVICE = "org.example.vorquel.Vorquel"
PATH = "/org/example/vorquel/Vorquel"
BOUND = 60.0
NEVER = 24 * 3600.0  # the calls' own time-out: the bound between answers is what counts
# Calls sent and not yet answered, at most: what waits on the bus for the window
# (its answers too) is then the same however fast the machine reads it, so the
# window's memory after a flood does not depend on the machine's load.
AHEAD = 1000


def main():
    argv = sys.argv[1:]
    expected = "ok"
    if argv[0] == "--answer":
        expected, argv = argv[1], argv[2:]
    count, interface, method = int(argv[0]), argv[1], argv[2]
    signature, args = (argv[3], argv[4:]) if len(argv) > 3 else ("", [])
    args = [int(a) if code == "i" else (a == "true") if code == "b" else a for code, a in zip(signature, args)]
    if signature == "sava{sv}":  # an action by name, with no parameter and no platform data
        args = [args[0], dbus.Array([], signature="v"), dbus.Dictionary({}, signature="sv")]
    bus = dbus.SessionBus()
    answers = {}

    def answered(reply):
        got = reply.get_error_name() if isinstance(reply, dbus.lowlevel.ErrorMessage) else "ok"
        answers[got] = answers.get(got, 0) + 1

    pending = collections.deque()

    def send():
        message = dbus.lowlevel.MethodCallMessage(SERVICE, PATH, interface, method)
        message.set_no_reply(False)
        if signature:
            message.append(signature=signature, *args)
        pending.append(bus.send_message_with_reply(message, answered, NEVER))

    start = time.monotonic()
    sent = min(count, AHEAD)
    for _ in range(sent):
        send()
    bus.flush()

    # The answers come in turn: each is waited for at most BOUND seconds past the last.
    progress = {"taken": 0, "last": time.monotonic(), "longest": 0.0}
    done = threading.Event()

    def watch():
        while not done.wait(0.25):
            if time.monotonic() - progress["last"] > BOUND:
                print(f"no answer for {BOUND:.0f} s after {progress['taken']} of {count} {method} calls",
                      file=sys.stderr, flush=True)
                os._exit(1)

    threading.Thread(target=watch, daemon=True).start()
    while pending:
        pending.popleft().block()
        now = time.monotonic()
        progress["longest"] = max(progress["longest"], now - progress["last"])
        progress["last"] = now
        progress["taken"] += 1
        if sent < count:
            send()
            sent += 1
    properties = dbus.Interface(bus.get_object(SERVICE, PATH), "org.freedesktop.DBus.Properties")
    readout = properties.Get(SERVICE, "Readout", timeout=BOUND)
    done.set()
    wrong = {got: n for got, n in answers.items() if got != expected}
    if wrong or sum(answers.values()) != count:
        sys.exit(f"{count} {method} calls, each to get {expected}, got {answers}")
    print(f"{count} {method} calls answered in {(time.monotonic() - start) * 1000:.0f} ms, "
          f"at most {progress['longest'] * 1000:.0f} ms apart", file=sys.stderr)
    print(readout)


main()
