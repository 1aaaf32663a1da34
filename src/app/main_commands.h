#pragma once

// Enabled and shown states of the main window's commands. The window applies them to its
// buttons and menu items; the transitions follow the job list's events.
struct MainCommands {
    bool deleteEnabled = false;    // DELETE_Button, "Remove"
    bool fileInfoEnabled = false;  // "File Information"
    bool clearEnabled = false;     // "Clear"
    bool runEnabled = false;       // RUN_Button, "Start Watermarking"
    bool playEnabled = false;
    bool playVisible = true;
    bool pauseVisible = false;
    bool stopEnabled = false;
    bool effectEnabled = false;
    bool editorsEnabled = false;  // the three editor buttons and their menu items
    bool snapEnabled = false;
    bool displayVisible = true;

    bool operator==(const MainCommands&) const = default;

    static MainCommands AtStart() { return {}; }
    // After an add run that leaves jobs in the list.
    MainCommands AfterJobsAdded() const;
    // After a click selected another job.
    MainCommands AfterJobSelected() const;
    MainCommands AfterLastJobRemoved() const;
    MainCommands AfterClear() const;
};
