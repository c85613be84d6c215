# Sourced by the scripts that start Wine. Making a prefix is slow, so one template is made and then cloned.

wine_home=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wine

# Without the debugger a crash ends the process with an error code instead of waiting on a dialog.
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe,winemenubuilder.exe="

ensure_wine_template() {
    mkdir -p "$wine_home"
    (
        flock 9
        [[ ! -d $wine_home/template ]] || exit 0
        export WINEPREFIX=$wine_home/template.new
        unset DISPLAY
        rm -rf "$WINEPREFIX"
        # A virtual desktop offers the 4:3 full-screen modes, which an X server need not have.
        {
            timeout 300 wine wineboot --init
            timeout 60 wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
            timeout 60 wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f
            timeout 60 wineserver -w
        } &>"$wine_home/template.log" 9>&-
        mv "$WINEPREFIX" "$wine_home/template"
    ) 9>"$wine_home/template.lock"
}

# Hard links for the drive; real copies for the registry, which Wine rewrites in place.
clone_wine_template() {
    cp -al "$wine_home/template" "$1"
    cp --remove-destination "$wine_home"/template/*.reg "$1"
}
