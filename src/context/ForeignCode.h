#pragma once

class AppContext;

// xssj.db brought in by hand (from an old computer, a USB stick) gets the
// scrutiny a restore gives: a file holding triggers or views, which the
// program never makes and which would run on every save, is opened only after
// the operator agrees to have it rebuilt the way a restore rebuilds a backup,
// its old form kept as a safety copy first. False when the file must not be
// opened: the operator said no, or the rebuild failed; the program then ends.
// check is start-up's check of the file; after a rebuild it is run again.
struct DatabaseCheck;
bool RebuildIfForeignCode(AppContext& ctx, DatabaseCheck& check);
