#include "settings/settings_state.h"

#include <cstring>

char ProgramCaption[17];
char CreditLine1[33];
char CreditLine2[33];
char AppF1[260], AppF2[260], AppF4[260], AppF7F8[260], AppF9[260], AppF10[260];
char TextFiles[512];
char MRULists[260];
bool MRUListsEnabled;
bool SaveWindowPosition;
char DefaultFileName[260];
int indentXML;
char QuoteChar;
char InsertStrings[9][260];
char SearchText[255];
char SearchHistory[7][256];
vorna::PackedNumbers SavedWindowPos;

void InitSettingsState() {
  // The built-in values are those of a fresh settings record.
  const vorna::SettingsValues builtIn;
  std::strcpy(ProgramCaption, builtIn.ProgramCaption);
  std::strcpy(CreditLine1, builtIn.CreditLine1);
  std::strcpy(CreditLine2, builtIn.CreditLine2);
  AppF1[0] = AppF2[0] = AppF4[0] = AppF7F8[0] = AppF9[0] = AppF10[0] = 0;
  std::strcpy(TextFiles, builtIn.TextFiles);
  std::strcpy(MRULists, builtIn.MRULists);
  MRUListsEnabled = builtIn.MRUListsEnabled;
  SaveWindowPosition = builtIn.SaveWindowPosition;
  std::strcpy(DefaultFileName, builtIn.DefaultFileName);
  indentXML = builtIn.indentXML;
  QuoteChar = builtIn.QuoteChar;
  std::memset(InsertStrings, 0, sizeof InsertStrings);
  std::memset(SearchText, 0, sizeof SearchText);
  std::memset(SearchHistory, 0, sizeof SearchHistory);
  SavedWindowPos = vorna::PackedNumbers();
}
