#pragma once

class AppContext;
class SkinEngine;

// Run once when the main window has been created: tell of a database left in
// a folder that is not this copy's own, check xssj.db once, rebuild a file
// holding code of its own (or end, when the operator will not have it
// rebuilt), report a missing or broken database, load the settings, clear the
// part files a killed write left, apply the stored skin, ask the login
// password when the settings demand it, and run the automatic backup check.
// False when the operator cancelled the login or refused the file: the
// program then ends.
bool RunStartupSequence(AppContext& ctx, SkinEngine& skins);
