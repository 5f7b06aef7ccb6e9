// Qt's own widgets keep state through QSettings in the user's configuration
// folder (the file dialogs write their history of folders, their last folder
// and their view to ~/.config/QtProject.conf when they close). The program
// writes no file but set.ini and "tmpsub", so that state lives in memory for
// the run only: every file dialog starts with the folders the earlier ones
// of the run went through.
#pragma once

// Call once, after the application object exists and before any dialog.
void KeepQtSettingsInMemory();
