// What the start page asks of an open bulletin board window: one post in its reading view. The board
// window (office/ui/BoardForm) implements it; the start page finds it among the open windows.
#pragma once

class BoardPostTarget {
public:
    virtual ~BoardPostTarget() = default;
    // The reading view of one post (the post panel with its information line and buttons, the post
    // read); false when it could not be loaded, and the list panel shows.
    virtual bool openPost(int key) = 0;
};
