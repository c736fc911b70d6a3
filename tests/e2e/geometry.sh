# shellcheck shell=bash
# The one table of the places the end-to-end tests point the mouse at, sourced by
# harness.sh and read by accessibility.py, which checks every entry against the running
# program: a hit test at the place must find the object of that name.
#
# Places are client pixels of the window, (0, 0) at its top left. They follow the layout
# of app/mainwindow.h (panels at x 10 and y 10, 144, 278, 412; the buttons' row at y 544),
# panel/panelgeometry.h (fields, sign toggles, sliders inside a panel) and
# app/settingsdialog.cpp. The main window's entries are without the logo strip; with it
# (DisplayMainDialogLogo=1) everything in the window lies logo_width pixels further right.
#
# An entry is "NAME X Y":
#   NAME          the accessible name of the object at that place in the main window
#   NAME@SPOT     a particular spot of that object (a slider's ramp at a value)
#   @SPOT         a spot of the main window itself, on no child of it
#   TITLE/NAME    the object NAME in the dialog of that title
#   TITLE/@SPOT   a spot of the dialog itself, on no child of it
logo_width=58
geometry_table='
Settings                            440 560
Close                               477 560
About                               404 560
@margin                               3 300

32-bit value, decimal                      250  49
32-bit value, hexadecimal                  260  71
32-bit value, octal                        260  90
32-bit value, binary                       260 109

low half, bits 1 to 16, signed                 100 158
high half, bits 17 to 32, signed                 340 158
low half, bits 1 to 16, decimal                131 183
low half, bits 1 to 16, hexadecimal            148 205
low half, bits 1 to 16, octal                  148 224
low half, bits 1 to 16, binary                 148 243
high half, bits 17 to 32, decimal                371 183
high half, bits 17 to 32, hexadecimal            388 205
high half, bits 17 to 32, octal                  388 224
high half, bits 17 to 32, binary                 388 243

byte 1, bits 1 to 8, signed          68 292
byte 1, bits 1 to 8, decimal         71 317
byte 1, bits 1 to 8, hexadecimal     88 339
byte 1, bits 1 to 8, octal           88 358
byte 1, bits 1 to 8, binary          88 377
byte 2, bits 9 to 16, decimal        191 317
byte 2, bits 9 to 16, hexadecimal    208 339
byte 2, bits 9 to 16, octal          208 358
byte 2, bits 9 to 16, binary         208 377
byte 3, bits 17 to 24, decimal        311 317
byte 3, bits 17 to 24, hexadecimal    328 339
byte 3, bits 17 to 24, octal          328 358
byte 3, bits 17 to 24, binary         328 377
byte 4, bits 25 to 32, decimal        431 317
byte 4, bits 25 to 32, hexadecimal    448 339
byte 4, bits 25 to 32, octal          448 358
byte 4, bits 25 to 32, binary         448 377

red, decimal                          71 451
green, decimal                       191 451
blue, decimal                        311 451
alpha, decimal                       431 451
web colour code                     146 517
win colour code                     146 532
red@255                             206 473
red@0                               461 473

Zarnel Settings/Bits bar zero indexed        40 112
Zarnel Settings/Display main window logo     40 138
Zarnel Settings/OK                          193 200

About Zarnel/@picture               200 100
'

# The float panel's fields while it shows, under the colour panel at y 546 (panel/
# panelbuilder.h, panel/panelgeometry.h); place() looks here for what the table above has
# not.
float_geometry_table='
float, decimal                      250 585
float, hexadecimal                  260 607
float, sign                          88 626
float, exponent                     208 626
float, scale                        370 626
float, fraction hexadecimal          88 645
float, fraction binary              328 645
'

# Rectangles "X,Y,WIDTH,HEIGHT" of the main window (without the logo strip) that show the
# fields' texts, drawn with each system's own fonts: each panel's decimal row and its
# hexadecimal, octal and binary rows right of their labels, and the colour codes.
# shellcheck disable=SC2034,SC2054 # read by the scripts that compare frames; one word each
text_areas=(20,36,466,26 46,64,440,50 20,172,466,22 46,198,440,50 20,306,466,22 46,332,440,50
  20,440,466,22 116,510,60,28)

# Whether the main window shows its logo strip now; the test that switches it sets this.
logo_strip=0

# Prints "X Y", the place of the table's entry in client pixels of its window as it is
# now; fails when the table has no such entry.
place() { # entry
  local line x=""
  while IFS= read -r line; do
    if [[ "$line" =~ ^(.*[^\ ])\ +([0-9]+)\ +([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" = "$1" ]; then
      x=${BASH_REMATCH[2]}
      [ "$logo_strip" = 1 ] && [[ "$1" != */* ]] && x=$((x + logo_width))
      echo "$x ${BASH_REMATCH[3]}"
      return 0
    fi
  done <<<"$geometry_table$float_geometry_table"
  echo "place: no entry '$1' in tests/e2e/geometry.sh" >&2
  return 1
}
