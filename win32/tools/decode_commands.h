// The Decode menu: percent-hex with the jump to a link, script-hex, ROT13, Base64 to text and
// Base64 to a file.
#pragma once

void DecodeHtmlHex();
void DecodeScriptHex();
void DecodeBase64Text();
void Rotate13Text();
void DecodeBase64ToFile();
