#pragma once

#include <QString>
#include <optional>

namespace setup {

// The product's web page: the target of the Help and web launchers and the registry's links.
QString WebPage();

// The folder the product goes into: the destination, a '/' unless it already ends in one,
// then "Tessalon/". The product folder is added also when the destination already ends in
// "Tessalon", so the default destination installs into /opt/Tessalon/Tessalon/.
QString InstallFolder(const QString& destination);

// The menu folder for the name typed on the Start Menu page: `menuRoot`, '/', the name with
// one leading '/' or '\' removed, then a '/' unless the name ends in one. Nothing for an
// empty name, which means "make no menu entries".
std::optional<QString> MenuFolder(const QString& menuRoot, const QString& name);

// What a click on an existing menu folder puts into the name field.
QString MenuNameInside(const QString& existingFolder);

}  // namespace setup
