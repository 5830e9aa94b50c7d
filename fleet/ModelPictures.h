// Where a model's pictures are found: the web address of a stored server path, and the local copy
// that a download lands in.
#pragma once

#include <QString>

// The host and the stored path joined, every "\www" (exact case) dropped and the remaining
// backslashes turned into the web's slashes; no scheme in front.
QString PictureWebPath(const QString& host, const QString& storedPath);
// "http://" and PictureWebPath.
QString PictureDownloadAddress(const QString& host, const QString& storedPath);
// The file's own name: the part after the last "\" or "/", so that a stored path never leads the
// copy out of its folder.
QString PictureBaseName(const QString& storedPath);
// The local copy: the user's cache folder, "temp", the model number, the base name.
QString PictureCachePath(int carSubId, const QString& storedPath);

// Whether the save uploads a slot: a new file was chosen and it is not what was loaded.
bool PictureSlotChanged(const QString& chosenFile, const QString& loadedPath);
