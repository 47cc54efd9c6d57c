#pragma once
// The folder the console works in: it reads ICO/, Data/ and Info/ relative to it and rewrites
// the files of Data/ and Info/ there.
//
// 1. The current folder when it holds ICO/ (a source tree, or ./run.sh's working folder).
// 2. The executable's folder when it holds ICO/ (a copy kept together in one folder).
// 3. Otherwise the user's own folder (normally ~/.local/share/orvenna-desk): what it lacks of
//    ICO/, Data/ and Info/ is copied there from the installed defaults (share/orvenna-desk/
//    defaults beside the executable's bin/), so an installed console writes its lists and
//    journal where the user may write, and neither it nor a later installation overwrites them.

#include <QString>

namespace app {

struct WorkingFolderPlaces {
    QString current;
    QString executable;
    QString installedData;
    QString user;
};

struct WorkingFolder {
    QString folder;
    QString problem; // what could not be prepared (the console still starts and says so)
};

WorkingFolder ChooseWorkingFolder(const WorkingFolderPlaces& places);

// The same in two steps, so that the folder can be locked before anything is copied into it:
// the folder (the user's one is made when missing), then what the user's folder lacks of the
// defaults (nothing for the other two).
WorkingFolder LocateWorkingFolder(const WorkingFolderPlaces& places);
QString CopyMissingDefaults(const WorkingFolderPlaces& places, const QString& folder);

// The places of this process: the current folder, the executable's folder, the defaults folder
// of the installation and the user's application data folder.
WorkingFolderPlaces ProcessPlaces();

} // namespace app
