// The small pictures of the boards' lists and the start page's board panes: the red "N" of a post
// younger than 48 hours, the orange bullet of an older one, the green arrow of a reply, the sign of
// a thread's first post and the attachment clip. Drawn once, at their design sizes.
#pragma once

#include <QPixmap>

enum class BoardMark { New, Bullet, Reply, FirstPost, Attachment };

QPixmap BoardMarkPicture(BoardMark mark);
