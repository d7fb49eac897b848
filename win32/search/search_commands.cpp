#include "search/search_commands.h"

// The search commands come with the search work; until then they do nothing.
void FindCommand() {}
void FindNextCommand() {}
void ReplaceCommand() {}
void GotoLineCommand() {}
void BuildCaseFoldTable() {}
