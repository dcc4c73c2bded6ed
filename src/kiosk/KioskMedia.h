#pragma once

#include <QString>

namespace tavorin {

// "image" or "video" by the file's extension (the text after its last '.', in lower case; a name
// without a '.' is its own extension); the empty text for a file the page does not play.
QString mediaType(const QString& fileName);

// The media playlist as the page reads it: a JSON array, without white space, of one object per
// picture or video among the ordinary files of the folder (no subfolders, no hidden files):
//   [{"src":"media/a.jpg","type":"image"},{"src":"media/b.mp4","type":"video"}]
// The source is relative to the written page. A missing or empty folder gives [].
QString BuildMediaJson(const QString& localFolder);

} // namespace tavorin
