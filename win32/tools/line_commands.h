// The Misc menu's reshaping of the whole text: line breaks put in and taken out, e-mail quote
// marks removed, XML aligned.
#pragma once

void RemoveLineBreaksCommand();
void InsertLineBreaksCommand();
void RemoveQuoteCharsCommand();
void AlignXmlCommand();
