#pragma once

class QString;

// Qt's own texts (the buttons of message boxes and input prompts, the file and
// folder dialogs, the calendar) in Simplified Chinese, and a Chinese locale for
// what Qt shows of dates and numbers, whatever the system's language. Call
// once the application object exists; true when Qt's translations were found.
bool SpeakChinese();

// Where Qt's Chinese translations were looked for, first found first: the
// program's own translations folder (the Windows folder ships them there),
// then Qt's.
QString QtTranslationsFile();
