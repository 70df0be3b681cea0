#pragma once

// Generate's chain run by hand on the window's own boxes, hand-off threads
// and status bar, so that a change to how a pass reads and writes the boxes
// can be measured before it is made in the window. The window itself never
// runs any of this.

#include <QStringList>

#include <memory>
#include <vector>

struct Window;

// Where the time of each pass went, in ms, as seen through its line lists.
struct PassPhases
{
    double read = 0;    // lines(): the source's text, split
    double replace = 0; // replaceLines(): the source rewritten
    double append = 0;  // append(): the pass added to the target
    double whole = 0;   // the whole pass, choosing the lines included
};

class ExperimentChain
{
public:
    virtual ~ExperimentChain() = default;
    // As pressing Generate: returns at once, the passes follow from the event loop.
    virtual void press() = 0;
    virtual const std::vector<PassPhases> &phases() const = 0;
};

// "byhand": the window's own line list; should measure as Generate does.
// "sliced": the pass split up so that the UI thread never does much at once.
std::unique_ptr<ExperimentChain> makeExperimentChain(const QString &variant, Window &window);
