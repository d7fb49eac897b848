// The Decode menu: percent-hex with the jump to a link, script-hex, ROT13, Base64 to text and
// Base64 to a file.
#pragma once

void DecodeHtmlHexCommand();
void DecodeScriptHexCommand();
void DecodeBase64Command();
void Rotate13Command();
void Base64ToFileCommand();
