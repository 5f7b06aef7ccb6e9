// Qt warns on the terminal about things of the desktop session that do not
// concern the program (a session without a runtime folder, for one). Those
// known, harmless messages are left out; every other message goes on as Qt
// would write it.
#pragma once

// Call before the application object is made: some of these messages come
// while it starts.
void QuietBenignQtMessages();
