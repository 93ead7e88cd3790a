#pragma once

#include <string>

namespace zarvo::windows {

// One icon in the shell's notification area. Its tip shows a title and a line; a change of title
// (a new state) shows them in a balloon too, so a running transfer does not raise one on every
// figure. Clicks do nothing. The icon goes with the object.
class BildirimSimgesi {
public:
    BildirimSimgesi();
    ~BildirimSimgesi();
    BildirimSimgesi(const BildirimSimgesi&) = delete;
    BildirimSimgesi& operator=(const BildirimSimgesi&) = delete;

    // False when the shell refused (no notification area, as in a service's session).
    bool goster(const std::wstring& baslik, const std::wstring& satir);

private:
    void* _pencere = nullptr; // a message-only window: the shell names an icon by window and number
    bool _eklendi = false;
    std::wstring _sonBaslik;
};

} // namespace zarvo::windows
