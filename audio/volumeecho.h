// Tells the decoder's level notifications that only confirm what the program
// sent from changes made outside the program (another mixer).
//
// The decoder reports a level each time it changes, also when the program
// changed it. A confirmation must not move a slider: the slider's handler
// would send a new value (with attenuation on, 20 -> slider 80 -> 4 -> 0).
#pragma once

#include <array>
#include <deque>

class TVolumeEcho {
public:
    enum Channel { Balance, PcmLevel, MasterLevel };

    // Notes a value the program sends on `channel`.
    void sent(Channel channel, int value);
    // Notes a notification: true when it only confirms a value sent (it and
    // any older values still waiting are then forgotten); false for a change
    // from outside, which clears the channel's waiting values.
    bool isEcho(Channel channel, int value);

private:
    // A value sent that equals the decoder's current one is never
    // confirmed; the list is kept short so such values drop out.
    static constexpr std::size_t MaxWaiting = 16;
    std::array<std::deque<int>, 3> m_waiting;
};
