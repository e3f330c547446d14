#pragma once
// The rows of a parameter holder that wait to be sent, kept through the apply of a loaded parameter set.
//
// Applying a loaded set clears every row's tick, status text and status index, and ticks only the rows it
// applies to. A row that waited to be sent (a value the user typed and did not send, a row of a failed or
// cancelled write session with its outcome) would then keep its value and changed mark but lose its tick,
// so Send would leave it out while the list still shows a value the device does not hold, and the reason
// the session gave would be gone. Every window that loads a set into a device's holder remembers those rows
// before the load and gives them back after the apply.

#include <QString>

#include <cstdint>
#include <vector>

class TParameterItems;

class TWaitingRows {
public:
    // Forgets what was remembered before, then remembers each of Items' rows whose value is not the one the
    // device holds (TParameterTransfer::HoldsDeviceValue): its number, tick, status text and status index.
    // A row that holds no value at all (not read, and given none since) keeps its reason through an apply
    // too, but waits for no window. Nothing of Items changes.
    void Remember(const TParameterItems& Items);
    // Remember, and every other row's value is taken as the device's, its tick cleared (the start of a
    // settings load, which confirms the values read before it): a value the device does not hold is never
    // confirmed, or it would read as held and be left out of the next Send.
    void ConfirmHeldAndRemember(TParameterItems& Items);
    // After an apply: each remembered row that is unticked now (the set was not applied to it) gets its
    // tick, status text and status index back, all in one update of Items (none when nothing was
    // remembered). A ticked row took the set's value, which is the one waiting now, and keeps what the
    // apply gave it; a row no longer in Items is passed over. Harmless when no apply ran: the rows already
    // hold what is given back. What was remembered stays, for a later apply of the same load.
    void GiveBack(TParameterItems& Items);
    // Whether the row of parameter Number still waits for the window it came from: it was remembered holding
    // a value given to it (changed) and the last GiveBack did not find the set applied to it. A set's
    // download leaves such a row out: it sends the set the user confirmed, not what waited beside it.
    bool Waits(int32_t Number) const;

private:
    struct TRow {
        int32_t Number;
        bool Checked;
        QString Status;
        int32_t StatusIndex;
        bool Given; // it holds a value given to it: an edit, a set declined, a row a failed session left
        bool TakenBySet = false;
    };
    std::vector<TRow> FRows;
};
