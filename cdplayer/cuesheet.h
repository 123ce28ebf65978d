// What the ripper reads of a CUE sheet itself, beside libcdio: the data file
// its FILE line names, and its CD-Text as the sheet's own bytes. Parsers of
// text only; Disc does the file access.
#pragma once

#include <string>
#include <string_view>

namespace vardeck::cdplayer {

// The file name of the sheet's first FILE line ("FILE "a b.bin" BINARY" or
// "FILE a.bin BINARY"; the keyword in any case), as written; empty when the
// sheet has none.
std::string cueSheetDataFile(std::string_view sheet);

// A CD-Text value of a CUE sheet as libcdio hands it over: the sheet's
// bytes read as ISO-8859-1 and turned into UTF-8. When those bytes were
// UTF-8 themselves (as most tools write sheets today: "Café" came back as
// "CafÃ©"), they are returned; any other text is returned as it is.
std::string cueSheetText(const std::string& latin1AsUtf8);

} // namespace vardeck::cdplayer
