/*
 * Turns the command line into an Options struct and supplies the help text for it. parse_options
 * walks the words once, left to right, and stops at the first bad one, so after a result of 2 the
 * struct may be partly filled and only the error text is of use. Where an option is repeated with
 * valid values, the later one wins. The parser and the help text share no table: a new option
 * needs a branch in one and a line in the other.
 */
#include "engine/harness/options.h"

#include "engine/harness/script.h"

namespace eng {

std::string usage_text(const std::string& program) {
    // The compiler joins the adjacent literals before the + is applied, so this is one long string
    // after the program name. A new line of help needs its own \n but no operator.
    return "usage: " + program + " [launch parameters] [options]\n"
           "  --headless          no window and no audio device; runs as fast as it can\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed the random generator\n"
           "  --save-dir DIR      where saves and settings are written\n"
           "  --data-dir DIR      where the game's data is read from\n"
           "  --platform P        pc, switch, ps4 or ps5 (consoles are local stand-ins)\n"
           "  --input FILE        play an input script\n"
           "  --record FILE       record the input as a script\n"
           "  --dump FILE         write the game state as JSON at exit\n"
           "  --screenshot FILE   write the last frame as PNG at exit\n"
           "  --layout FILE       write every text and box frame of the last frame as JSON at exit\n"
           "  --layout-check      check every frame that draws a box or balloon: text off the view,\n"
           "                      across its box's frame or over other text is printed, and the\n"
           "                      run ends with status 3; so is a box showing a message its scene\n"
           "                      did not set, or an actor typing a line from outside the view\n"
           "  --scene-log FILE    write a JSON line for each box, message, song, actor and camera\n"
           "                      move the scenes make (the scene census reads it)\n"
           "  --sheet FILE        tile every 'shot' of the run into one PNG, with frame numbers\n"
           "  --rooms FILE        write a JSON line for each room entered: frame, room, globals\n"
           "                      (and for each battle begun, with its encounter as \"battle\")\n"
           "  --trace FILE        write a line for each frame: frame, room, player position, who steers\n"
           "  --scale N           window scale (whole number)\n"
           "  --report            print start-up time and frame cost at exit\n"
           "  --draw-every-frame  paint every headless frame (by default only those up to a shot)\n"
           "  --help, --version\n"
           "Input scripts: one event a line, '<frame> <command> ...': press|release KEY, hold KEY N,\n"
           "seed N, branch ROAD DUMP, dump FILE, shot FILE, layout FILE, set NAME VALUE, goto ROOM, create OBJECT X Y, quit.\n";
}

// Options not named in args keep the values o came in with, and error is written only on failure.
int parse_options(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the word after the current option. It captures i by reference, so a successful
        // call also moves the loop on; on failure error is already set and the caller just returns
        // 2.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            // The next option, not a value: a value forgotten would quietly eat it. A file
            // whose name starts so is still reachable as ./--name.
            if (args[i + 1].rfind("--", 0) == 0) {
                error = "option " + a + " needs a value, not the option " + args[i + 1] +
                        " (for a file of that name, write ./" + args[i + 1] + ")";
                return false;
            }
            // The increment keeps the value from being read again as a word of its own: in
            // "--frames 60 --report", i goes from 0 to 1 here and the loop goes on at 2. The name
            // a still refers to the option, so later messages name it correctly.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--report") o.report = true;
        else if (a == "--layout-check") o.layout_check = true;
        else if (a == "--draw-every-frame") o.draw_every_frame = true;
        else if (a == "--frames" || a == "--seed" || a == "--scale") {
            if (!value(v)) return 2;
            long n = 0;
            // A value such as "-5" gets past the "--" test in value() and is refused here. So -1,
            // the default that means no frame limit, can only be had by leaving --frames out.
            if (!parse_whole_number(v, n) || n < 0) {
                error = "option " + a + " needs a whole number, not '" + v + "'";
                return 2;
            }
            if (a == "--frames") o.frames = n;
            else if (a == "--seed") o.seed = uint64_t(n), o.seed_given = true;
            else if (n < 1 || n > 16) {
                error = "option --scale needs a whole number from 1 to 16, not '" + v + "'";
                return 2;
            } else o.scale = int(n);
        } else if (a == "--save-dir") {
            if (!value(o.save_dir)) return 2;
            // An empty folder would quietly mean the player's own save folder.
            if (o.save_dir.empty()) {
                error = "option --save-dir needs a folder, not an empty name";
                return 2;
            }
        }
        else if (a == "--data-dir" || a == "--input") {
            // Bound to the field itself, so value() writes straight into o and both options share
            // the empty check.
            std::string& out = a == "--data-dir" ? o.data_dir : o.input;
            if (!value(out)) return 2;
            // An empty name would quietly mean the game's own data, or no script at all.
            if (out.empty()) {
                error = "option " + a + " needs " + (a == "--input" ? "a file" : "a folder") + ", not an empty name";
                return 2;
            }
        }
        else if (a == "--record") { if (!value(o.record)) return 2; }
        else if (a == "--dump") { if (!value(o.dump)) return 2; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return 2; }
        else if (a == "--layout") { if (!value(o.layout)) return 2; }
        else if (a == "--sheet") { if (!value(o.sheet)) return 2; }
        else if (a == "--scene-log") { if (!value(o.scene_log)) return 2; }
        else if (a == "--rooms") { if (!value(o.rooms)) return 2; }
        else if (a == "--trace") { if (!value(o.trace)) return 2; }
        else if (a == "--platform") {
            if (!value(o.platform)) return 2;
            // The match is exact and case-sensitive: "PC" is refused.
            if (o.platform != "pc" && o.platform != "switch" && o.platform != "ps4" && o.platform != "ps5") {
                error = "unknown platform '" + o.platform + "' (pc, switch, ps4, ps5)";
                return 2;
            }
        } else if (a.rfind("--", 0) == 0 || (a.size() > 1 && a[0] == '-')) {
            // No launch parameter starts with a dash: "-x" is an option mistyped, not one.
            error = "unknown option " + a;
            return 2;
        } else {
            // Launch parameters may stand before, between or after options and keep their order.
            o.launch_parameters.push_back(a);
        }
    }
    // Decided only after every word has been parsed, so "--help --bogus" still ends as bad usage
    // with 2.
    return o.help || o.version ? 1 : 0;
}

}  // namespace eng
