#pragma once

#include <cstdint>
#include <optional>

namespace zarnel {

// What the command line asks of the program.
struct CommandLine {
    // Set when the program ends here, without a window: after --help, --version or
    // --print (0), or after a command line that does not read (2).
    std::optional<int> exitStatus;
    // The value the main window opens with.
    std::uint32_t startValue = 0;
};

// Reads the command line and does at once what needs no window: prints the help, the
// version or the table of texts for a value (under the saved settings, which it only
// reads), or one line on standard error for a command line it cannot read. It creates no
// GUI application, so none of this needs a display.
CommandLine HandleCommandLine(int argc, char** argv);

} // namespace zarnel
