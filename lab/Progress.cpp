/*
 * Formats the progress text and decides how often it is written: by elapsed time on a terminal, by
 * tenths of the total elsewhere.
 */
#include "lab/Progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

std::string ProgressLine(int done, int total, double elapsed, int barWidth) {
    // Clamped so that the counts of '#' and '.' stay within the bar; with no runs at all the bar
    // is full.
    const double share = total > 0 ? std::clamp(static_cast<double>(done) / total, 0.0, 1.0) : 1.0;
    const int filled = static_cast<int>(std::floor(share * barWidth));
    std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(barWidth - filled), '.') + "] " +
                       std::to_string(done) + "/" + std::to_string(total) + " runs";
    if (done > 0 && elapsed > 0.0) {
        const double rate = done / elapsed;
        const double left = (total - done) / rate;
        char text[64];
        std::snprintf(text, sizeof text, "  %.1f runs/s  %.0f s left", rate, std::ceil(left));
        line += text;
    }
    return line;
}

ProgressBar::ProgressBar(std::ostream& out, int total, bool redraw)
    : out_(out), total_(total), redraw_(redraw) {}

void ProgressBar::Show(int done, double elapsed) {
    if (redraw_) {
        // Redraws at most every 0.1 seconds, though the last run is drawn in any case.
        if (lastShown_ >= 0.0 && elapsed - lastShown_ < 0.1 && done < total_) return;
        lastShown_ = elapsed;
        // Cleared to the line's end: the new line may be shorter.
        out_ << "\r" << ProgressLine(done, total_, elapsed) << "\033[K" << std::flush;
        return;
    }
    // Whole tenths: of 2000 runs, 399 done is still tenth 1 and 400 is tenth 2, which writes a
    // line.
    const int tenth = total_ > 0 ? done * 10 / total_ : 10;
    if (tenth == lastTenth_) return;
    lastTenth_ = tenth;
    out_ << ProgressLine(done, total_, elapsed) << "\n" << std::flush;
}

void ProgressBar::Finish(int done, double elapsed) {
    if (redraw_) {
        // Forgets the last redraw, so that the closing line is not held back by the 0.1 second
        // rule.
        lastShown_ = -1.0;
        Show(done, elapsed);
        out_ << "\n" << std::flush;
    } else {
        Show(done, elapsed);
    }
}
