# Sourced by the scripts that start Wine. Making a prefix is slow, so one template is made and then cloned.
# A prefix fits the Wine that made it: one made before the 32-bit Wine came cannot start any program after
# ("could not load kernel32.dll"). So each prefix keeps, beside it in PREFIX.wine, what Wine was installed then,
# and the template is made again whenever that changes.

wine_home=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wine

# Without the debugger a crash ends the process with an error code instead of waiting on a dialog.
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe,winemenubuilder.exe="

# The installed Wine packages and their versions.
installed_wine() {
    if command -v dpkg-query >/dev/null; then
        dpkg-query -W -f='${db:Status-Status} ${Package}:${Architecture} ${Version}\n' 'wine*' 'libwine*' |
            grep '^installed ' || true
    else
        wine --version
    fi
}

# wine_prefix_current PREFIX: whether PREFIX exists and was made by the Wine installed now.
wine_prefix_current() {
    [[ -d $1 && -f $1.wine && $(<"$1.wine") == "$(installed_wine)" ]]
}

ensure_wine_template() {
    mkdir -p "$wine_home"
    (
        flock 9
        ! wine_prefix_current "$wine_home/template" || exit 0
        export WINEPREFIX=$wine_home/template.new
        unset DISPLAY
        rm -rf "$WINEPREFIX" "$wine_home/template" "$wine_home/template.wine"
        # A virtual desktop offers the 4:3 full-screen modes, which an X server need not have.
        {
            timeout 300 wine wineboot --init
            timeout 60 wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
            timeout 60 wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f
            timeout 60 wineserver -w
        } &>"$wine_home/template.log" 9>&-
        installed_wine >"$wine_home/template.wine"
        mv "$WINEPREFIX" "$wine_home/template"
    ) 9>"$wine_home/template.lock"
}

# clone_wine_template PREFIX: hard links for the drive; real copies for the registry, which Wine rewrites in place.
# While a template is made again, the lock keeps others from cloning half of it.
clone_wine_template() {
    (
        flock -s 9
        rm -rf "$1" "$1.wine"
        cp -al "$wine_home/template" "$1"
        cp --remove-destination "$wine_home"/template/*.reg "$1"
        cp "$wine_home/template.wine" "$1.wine"
    ) 9>"$wine_home/template.lock"
}
