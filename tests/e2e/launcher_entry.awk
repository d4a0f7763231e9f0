# dbus-monitor's print of com.canonical.Unity.LauncherEntry.Update signals, one
# line each: the time, the entry and its properties, as
#   1712345678.123456 application://org.example.vorquel.Vorquel.desktop progress=0.25 progress-visible=true urgent=false
/ member=Update$/ {
    split($2, t, "=")
    time = t[2]
    uri = ""
    line = ""
    key = ""
    inside = 1
    next
}
!inside { next }
/^   string "/ && uri == "" {
    uri = $2
    gsub(/"/, "", uri)
    next
}
/^         string "/ {
    key = $2
    gsub(/"/, "", key)
    next
}
/^         variant / {
    line = line " " key "=" $3
    next
}
/^   \]$/ {
    print time " " uri line
    fflush()
    inside = 0
}
