// The photo of a record editor (a customer's, an accident's): the buttons that pick, clear and open
// it, and the download of the stored one. The picked file waits in the picture's Tag until the
// record is saved; the stored path on the file server is in the source's Tag.
#pragma once

#include <QString>
#include <functional>

class QWidget;

struct RecordPhoto {
    QWidget* picture = nullptr; // Tag: the local file picked, sent on the save
    QWidget* source = nullptr;  // Tag: the stored path on the file server
    std::function<QString()> choose; // the file to pick; empty when none was chosen
    std::function<void(const QString& file)> show;
    std::function<void()> showNone;
};

// Button 0 picks an image (a file whose name the file server takes and that reads as a picture;
// one that does not read is said), 1 clears the photo, 2 opens the stored one in the browser.
void RunPhotoButton(const RecordPhoto& photo, int index);
// Sends the picked file `local` to the file server as `form`'s; the stored path goes into the
// source's Tag. False when it was not sent.
bool SendPickedPhoto(QWidget* owner, const QString& form, const QString& local, QWidget* source);
// The stored photo downloaded into `folder`: the local copy, empty when there is none.
QString FetchStoredPhoto(const QString& folder, const QString& imgPath);
