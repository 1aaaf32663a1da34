#pragma once

#include <QString>
#include <optional>

namespace setup {

// The product's web page: the target of the Help and web launchers and the registry's links.
QString WebPage();

// The folder the product goes into: the destination made clean (no "//", "." or ".." parts,
// so the uninstaller finds every logged path as written), a '/' unless it already ends in
// one, then "Tessalon/". The product folder is added also when the destination already ends
// in "Tessalon", so the default destination installs into /opt/Tessalon/Tessalon/. Nothing
// for a destination that is not an absolute path: it would land below Setup's working folder.
std::optional<QString> InstallFolder(const QString& destination);

// The menu folder for the name typed on the Start Menu page.
struct MenuFolderChoice {
    enum class Kind {
        // An empty name: make no menu entries.
        None,
        // A name that leads outside a folder of its own inside the menu root.
        Invalid,
        Folder,
    };
    Kind kind = Kind::None;
    // For a folder: `menuRoot`, '/', the clean name and '/'.
    QString path;

    bool operator==(const MenuFolderChoice&) const = default;
};

// Leading '/' and '\' are dropped and the name made clean; a name with a "." or ".." part,
// or one that leaves nothing, is invalid.
MenuFolderChoice MenuFolder(const QString& menuRoot, const QString& name);

// What a click on an existing menu folder puts into the name field.
QString MenuNameInside(const QString& existingFolder);

}  // namespace setup
