#pragma once
// Contact events per pair of colliders per fixed step. The world reports every
// touching pair of the step (Touch), then Deliver sends:
//   trigger pairs: OnTriggerEnter on the first step, OnTriggerStay on each
//     later step while they overlap (not on the entering step), OnTriggerExit
//     on the first step they no longer do;
//   solid pairs: OnCollisionEnter once when contact is made, OnCollisionExit
//     once when it is lost; a contact that persists (scraping along a wall) is
//     one enter until it is lost and made again.
// Both sides hear each event, on their collider's object and, when the
// collider belongs to a body on an ancestor, on that body's object too.
// A collider that goes away (disabled, deactivated, destroyed) ends its pairs
// at once: the survivor gets the exit, the side that went away gets none (its
// object is gone or no longer listening, and that is what a player expects).
// Steady play allocates nothing: pairs live in a flat table kept across steps.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collision.h"

namespace cs {

class Collider;
class Component;

struct ContactPair {
    Collider* a = nullptr;  // lower id
    Collider* b = nullptr;
    const void* source = nullptr;  // backend's handle for this step's contact points
    uint32_t stamp = 0;            // step in which it was last touching
    bool trigger = false;
    bool entered = false;
    bool dead = false;
};

// What the backend adds to a collision event: velocities and contact points.
class ContactSource {
public:
    virtual ~ContactSource() = default;
    // Fills out.relativeVelocity and out.contacts for `receiver` (a or b of pair).
    virtual void FillCollision(const ContactPair& pair, const Collider& receiver,
                               Collision& out) = 0;
};

class ContactTracker {
public:
    ContactTracker();
    void BeginStep();
    // The pair is in contact in this step; `source` is passed back to
    // FillCollision. A pair starts only when `overlapping` (the shapes really
    // meet); once started it is kept while the backend still reports it, so a
    // contact hovering at zero distance does not flicker.
    void Touch(Collider* a, Collider* b, const void* source, bool overlapping);
    void Deliver(ContactSource& source);
    // Ends every pair of `c` now (exits to the other sides).
    void RemovePairsOf(const Collider& c);
    int pairCount() const;

private:
    uint32_t Find(uint64_t key) const;
    void Insert(uint64_t key, uint32_t index);
    void RebuildIndex();
    void Compact();
    void Send(ContactPair& p, int kind, ContactSource* source);
    void SendTo(Collider& receiver, Collider& other, int kind, ContactSource* source,
                ContactPair& p);

    std::vector<ContactPair> pairs_;
    std::vector<uint64_t> keys_;   // open addressing, 0 = empty slot
    std::vector<uint32_t> slots_;  // index into pairs_ for each key
    std::vector<Component*> receivers_;
    // Reused for collision events; one per nesting level, since a handler may
    // end other pairs while it still holds its own event.
    std::vector<std::unique_ptr<Collision>> collisions_;
    int sendDepth_ = 0;
    uint32_t stamp_ = 0;
    int delivering_ = 0;
    bool needsCompact_ = false;
};

}  // namespace cs
