# Sourced by a test's run fragment: with_display COMMAND... runs the command
# on a real X server of its own (Xvfb, on a display number it picks itself,
# so tests running side by side never share one), with SDL's x11 driver.
# The server ends with the command; the command's status is returned.
# -noreset: SDL opens the display twice, and a server that resets when its
# last client leaves refuses the second opening while it does.
with_display() {
    display_file=$(mktemp)
    Xvfb -displayfd 3 -noreset -screen 0 800x600x16 -nolisten tcp 3> "$display_file" 2> /dev/null &
    display_pid=$!
    tries=0
    while [ ! -s "$display_file" ] && kill -0 $display_pid 2> /dev/null && [ $tries -lt 400 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    display_number=$(cat "$display_file")
    rm -f "$display_file"
    DISPLAY=":$display_number" SDL_VIDEODRIVER=x11 "$@"
    display_status=$?
    kill $display_pid 2> /dev/null
    wait $display_pid 2> /dev/null
    return $display_status
}
