/*
 * Derives the next set of command states from the current one without touching a control. Each
 * transition copies the object, overwrites what the event decides and returns the copy, so a field
 * it leaves alone, such as snapEnabled, carries over.
 */
#include "app/main_commands.h"

MainCommands MainCommands::AfterJobSelected() const {
    MainCommands next = *this;
    next.deleteEnabled = true;
    next.playEnabled = true;
    next.playVisible = true;
    next.pauseVisible = false;
    next.stopEnabled = false;
    next.displayVisible = false;
    next.effectEnabled = true;
    next.editorsEnabled = true;
    return next;
}

MainCommands MainCommands::AfterJobsAdded() const {
    MainCommands next = AfterJobSelected();
    // AfterJobSelected hides the display, so the value from before the call is put back here.
    next.displayVisible = displayVisible;
    next.fileInfoEnabled = true;
    next.clearEnabled = true;
    next.runEnabled = true;
    return next;
}

MainCommands MainCommands::AfterLastJobRemoved() const {
    MainCommands next = *this;
    next.deleteEnabled = false;
    next.fileInfoEnabled = false;
    next.clearEnabled = false;
    next.runEnabled = false;
    next.playEnabled = false;
    next.playVisible = true;
    next.pauseVisible = false;
    next.stopEnabled = false;
    next.effectEnabled = false;
    next.editorsEnabled = false;
    next.displayVisible = false;
    return next;
}

MainCommands MainCommands::AfterClear() const {
    MainCommands next = AfterLastJobRemoved();
    // Unlike removing the last job, clearing leaves Play enabled.
    next.playEnabled = true;
    return next;
}
