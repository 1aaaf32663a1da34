#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "platform/dialogs.h"

namespace {

// The open dialog starts at the entry asked for, also when its text has runs of spaces that
// the dialog folds into one.
TEST(QtDialogsTest, TheOpenDialogStartsAtTheChosenFilter) {
    platform::OpenFilesRequest request;
    request.filters = {"AVI *.avi (*.avi)", "All Supported Video Files  *.AVI;*.MP4 (*.avi *.mp4)",
                       "All Files *.* (*)"};
    request.selectedFilter = 1;
    QString shownFilter;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        shownFilter = dialog->selectedNameFilter();
        dialog->reject();
    });
    platform::QtDialogs dialogs;
    EXPECT_TRUE(dialogs.ChooseOpenFiles(nullptr, request).isEmpty());
    EXPECT_EQ(shownFilter, "All Supported Video Files *.AVI;*.MP4 (*.avi *.mp4)");
}

}  // namespace
