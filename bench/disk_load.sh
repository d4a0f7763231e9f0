# shellcheck shell=bash
# Sourced by the benchmarks that run with and without a busy disk: another
# process writing 64 MiB and syncing it to the disk, over and over, in a folder
# on the same file system as the program's state folder, until stopped.
#
#   disk_load_start FOLDER    (the folder is made; its file goes with it)
#   disk_load_stop
#   trap disk_load_cleanup EXIT   (the load stops, then lib.sh's cleanup runs)
disk_load_pid=""
disk_load_folder=""

disk_load_start() {
    disk_load_folder=$1
    mkdir -p "$disk_load_folder"
    # A group of its own, so that the dd running at the stop goes with the loop.
    # shellcheck disable=SC2016  # expanded by the inner shell
    setsid bash -c 'while :; do dd if=/dev/zero of="$1/load" bs=1M count=64 conv=fsync status=none; done' \
        disk_load "$disk_load_folder" &
    disk_load_pid=$!
}

disk_load_stop() {
    [ -n "$disk_load_pid" ] || return 0
    kill -- -"$disk_load_pid" 2>/dev/null || true
    wait "$disk_load_pid" 2>/dev/null || true
    disk_load_pid=""
    rm -f "$disk_load_folder/load"
}

disk_load_cleanup() {
    local status=$?
    # lib.sh's cleanup reads the status from $?: a failing one must not end the trap here.
    set +e
    disk_load_stop
    (exit "$status")
    cleanup
}

# same_disk A B: the two folders are on one file system.
same_disk() { [ "$(stat -c %d "$1")" = "$(stat -c %d "$2")" ]; }
