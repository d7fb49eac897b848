#include "settings/settings_state.h"

#include <cstdio>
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
int SavedWindowPos[13];
char SearchText[255];
char SearchHistory[7][256];

void InitSettingsState() {
  std::strcpy(ProgramCaption, "Vorna");
  std::strcpy(CreditLine1, "made by the Vorna developers");
  std::strcpy(CreditLine2, "free to use and share");
  AppF1[0] = AppF2[0] = AppF4[0] = AppF7F8[0] = AppF9[0] = AppF10[0] = 0;
  std::strcpy(TextFiles,
              "*.txt;*.sh*;*.mak;*.ini;*.log;*.bat;*.cmd;*.m3u;*.nfo;*.org;*.diz;*.pl;*.reg;*.c*;*.h*;*.rc;*.pas;*.bas;*.xml");
  std::strcpy(MRULists, "Txt;Htm;Html;Ini");
  MRUListsEnabled = true;
  SaveWindowPosition = true;
  std::strcpy(DefaultFileName, "info.txt");
  indentXML = 2;
  QuoteChar = '>';
  for (int i = 0; i < 9; ++i) {
    if (i == 4)
      std::strcpy(InsertStrings[i], "Line\\r\\nBreak");
    else
      std::snprintf(InsertStrings[i], sizeof InsertStrings[i], "Insert-String %d", i + 1);
  }
  std::memset(SavedWindowPos, 0, sizeof SavedWindowPos);
  SearchText[0] = 0;
  std::memset(SearchHistory, 0, sizeof SearchHistory);
}
