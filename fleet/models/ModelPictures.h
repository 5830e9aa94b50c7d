// Where a model's pictures are kept here. Their addresses on the file server are those of every
// server photo (PhotoAddress, PhotoWebPath in core/files/ServerPhoto.h).
#pragma once

#include <QString>

// The local copy: the user's cache folder, "temp", the model number, the stored path's file name
// (PhotoCachePath); empty when that name could leave the folder.
QString PictureCachePath(int carSubId, const QString& storedPath);

// Whether the save uploads a slot: a new file was chosen and it is not what was loaded.
bool PictureSlotChanged(const QString& chosenFile, const QString& loadedPath);
