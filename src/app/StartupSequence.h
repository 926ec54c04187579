#pragma once

class AppContext;
class SkinEngine;

// Run once when the main window has been created: clear the part files a
// killed write left, rebuild a file holding code of its own (or end, when the
// operator will not have it rebuilt), report a missing or broken database, load the settings, apply the stored skin,
// ask the login password when the settings demand it, and run the automatic backup check. False when the operator
// cancelled the login or refused the file: the program then ends.
bool RunStartupSequence(AppContext& ctx, SkinEngine& skins);
