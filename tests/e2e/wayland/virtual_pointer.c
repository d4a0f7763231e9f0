/* A pointer for end-to-end tests under wlroots compositors, which take input
 * from clients through the virtual-pointer protocol; Debian ships no tool for it.
 *
 *   virtual_pointer WIDTH HEIGHT STEP...
 *   virtual_pointer WIDTH HEIGHT -      (one step a line from standard input)
 *
 * WIDTH and HEIGHT are the output's size; the steps run in order:
 *   move X Y        puts the pointer at X,Y of the output
 *   press [right]   presses the left (or right) button
 *   release [right] releases it
 *   wait MS         lets MS milliseconds pass with the button as it is
 * One device carries all the steps, so a button stays held across moves. */
#define _POSIX_C_SOURCE 200809L

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

static struct wl_seat* seat;
static struct zwlr_virtual_pointer_manager_v1* manager;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && seat == NULL) {
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    } else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    }
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static uint32_t now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint32_t)(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

static int usage(void) {
    fprintf(stderr, "usage: virtual_pointer WIDTH HEIGHT [move X Y | press [right] | release [right] | wait MS]...\n");
    return 2;
}

static int number(const char* text, long* value) {
    char* end = NULL;
    *value = strtol(text, &end, 10);
    return end != text && *end == '\0' && *value >= 0;
}

// Runs the step at words[0]; returns how many words it took, 0 for a bad step.
static int run_step(struct wl_display* display, struct zwlr_virtual_pointer_v1* pointer, long width, long height,
                    char** words, int count) {
    const char* step = words[0];
    long x = 0, y = 0;
    int taken = 1;
    if (strcmp(step, "move") == 0 && count >= 3 && number(words[1], &x) && number(words[2], &y)) {
        zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), (uint32_t)x, (uint32_t)y, (uint32_t)width,
                                                (uint32_t)height);
        taken = 3;
    } else if (strcmp(step, "press") == 0 || strcmp(step, "release") == 0) {
        uint32_t button = BTN_LEFT;
        if (count >= 2 && strcmp(words[1], "right") == 0) {
            button = BTN_RIGHT;
            taken = 2;
        }
        const uint32_t state =
            strcmp(step, "press") == 0 ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED;
        zwlr_virtual_pointer_v1_button(pointer, now_ms(), button, state);
    } else if (strcmp(step, "wait") == 0 && count >= 2 && number(words[1], &x)) {
        const struct timespec pause = {x / 1000, (x % 1000) * 1000000};
        nanosleep(&pause, NULL);
        return 2;
    } else {
        return 0;
    }
    zwlr_virtual_pointer_v1_frame(pointer);
    return wl_display_roundtrip(display) < 0 ? -1 : taken;
}

int main(int argc, char** argv) {
    long width = 0, height = 0;
    if (argc < 3 || !number(argv[1], &width) || !number(argv[2], &height) || width == 0 || height == 0) return usage();
    struct wl_display* display = wl_display_connect(NULL);
    if (display == NULL) {
        fprintf(stderr, "virtual_pointer: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (manager == NULL) {
        fprintf(stderr, "virtual_pointer: the compositor offers no virtual pointers\n");
        wl_display_disconnect(display);
        return 1;
    }
    struct zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);

    int status = 0;
    if (argc == 4 && strcmp(argv[3], "-") == 0) {
        // One step a line from standard input, each answered "ok" once the
        // compositor has it, so that a caller can look at the screen in between.
        char line[256];
        while (status == 0 && fgets(line, sizeof line, stdin) != NULL) {
            char* words[4];
            int count = 0;
            for (char* word = strtok(line, " \t\n"); word != NULL && count < 4; word = strtok(NULL, " \t\n"))
                words[count++] = word;
            if (count == 0) continue;
            const int taken = run_step(display, pointer, width, height, words, count);
            if (taken <= 0) status = taken < 0 ? 1 : usage();
            printf(status == 0 ? "ok\n" : "error\n");
            fflush(stdout);
        }
    } else {
        for (int i = 3; i < argc && status == 0;) {
            const int taken = run_step(display, pointer, width, height, argv + i, argc - i);
            if (taken <= 0) status = taken < 0 ? 1 : usage();
            i += taken;
        }
    }
    if (status == 1) fprintf(stderr, "virtual_pointer: the compositor closed the connection\n");
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(manager);
    if (seat != NULL) wl_seat_destroy(seat);
    wl_registry_destroy(registry);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return status;
}
