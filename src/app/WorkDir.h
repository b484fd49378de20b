#pragma once
#include <QString>

// The folder that holds the installed defaults (the wave files), given the folder of the program:
// "<prefix>/share/sabrel" beside "<prefix>/bin". Empty when the program runs from a build folder.
QString InstalledDataDir(const QString &programDir);

// An installed program works in the user's data folder ($XDG_DATA_HOME/sabrel), not wherever the
// desktop happened to start it, and puts the default wave files there once. Returns the folder it
// changed to, or an empty text when it stays where it was started (a build folder, or the user
// data folder could not be made).
QString EnterUserWorkDir(const QString &programDir);
