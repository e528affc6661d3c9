#pragma once
// The lab's progress line: a bar, runs done of all, runs a second and the
// time left at that rate, redrawn in place on a terminal.

#include <iosfwd>
#include <string>

// "[##########..........] 1000/2000 runs  41.7 runs/s  24 s left"; the rate
// and time left are left out until a run is done.
std::string ProgressLine(int done, int total, double elapsedSeconds, int barWidth = 30);

class ProgressBar {
  public:
    // `redraw`: a terminal, where the line is redrawn in place; otherwise a
    // line is written at every tenth of the runs.
    ProgressBar(std::ostream& out, int total, bool redraw);
    void Show(int done, double elapsedSeconds);
    // Ends the line.
    void Finish(int done, double elapsedSeconds);

  private:
    std::ostream& out_;
    int total_;
    bool redraw_;
    int lastTenth_ = -1;
    double lastShown_ = -1.0;
};
