/*
 * Turns the overlaps reported during a step into enter, stay and exit events for the components on
 * both sides. The order is BeginStep, then the Touch calls, then Deliver, which takes a pair whose
 * stamp is not the current one as ended. The records sit in pairs_, and an open-addressing hash
 * table (keys_ and slots_) maps two collider ids to an index there. Handlers may remove colliders
 * during delivery, so pairs are first marked dead and erased later by Compact.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace cs {
namespace {

enum Kind { kEnter, kStay, kExit };

// Touch puts the smaller id in a, so a pair has one key whichever way round it is reported: ids 7
// and 3 give (3 << 32) | 7. Ids start at 1, which leaves 0 to mark an empty slot.
uint64_t KeyOf(const Collider* a, const Collider* b) {
    return (uint64_t(a->id()) << 32) | b->id();
}

// Mixes the high half into the low bits; the mask alone would keep only bits of b's id, and pairs
// sharing b would collide.
size_t HashOf(uint64_t key, size_t mask) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return size_t(key) & mask;
}

constexpr uint32_t kMissing = ~0u;

}  // namespace

ContactTracker::ContactTracker() {
    keys_.assign(256, 0);
    slots_.assign(256, 0);
    pairs_.reserve(128);
    collisions_.push_back(std::make_unique<Collision>());
    collisions_.back()->contacts.reserve(8);
}

void ContactTracker::BeginStep() {
    ++stamp_;
}

uint32_t ContactTracker::Find(uint64_t key) const {
    size_t mask = keys_.size() - 1;
    // The probing ends because Insert leaves at least half the slots empty; wrapping with the mask
    // needs a power-of-two size.
    for (size_t i = HashOf(key, mask);; i = (i + 1) & mask) {
        if (keys_[i] == key) return slots_[i];
        if (keys_[i] == 0) return kMissing;
    }
}

void ContactTracker::Insert(uint64_t key, uint32_t index) {
    // With 256 slots the 129th pair doubles the table, as 129 * 2 = 258.
    if ((pairs_.size() + 1) * 2 > keys_.size()) {  // keep the table at most half full
        keys_.assign(keys_.size() * 2, 0);
        slots_.assign(keys_.size(), 0);
        RebuildIndex();
    }
    size_t mask = keys_.size() - 1;
    size_t i = HashOf(key, mask);
    while (keys_[i] != 0) i = (i + 1) & mask;
    keys_[i] = key;
    slots_[i] = index;
}

void ContactTracker::RebuildIndex() {
    std::fill(keys_.begin(), keys_.end(), 0);
    size_t mask = keys_.size() - 1;
    for (uint32_t n = 0; n < pairs_.size(); ++n) {
        uint64_t key = KeyOf(pairs_[n].a, pairs_[n].b);
        size_t i = HashOf(key, mask);
        while (keys_[i] != 0) i = (i + 1) & mask;
        keys_[i] = key;
        slots_[i] = n;
    }
}

void ContactTracker::Touch(Collider* a, Collider* b, const void* source, bool overlapping) {
    if (a == b) return;
    if (!a->attachedRigidbody() && !b->attachedRigidbody()) return;  // static with static
    if (a->id() > b->id()) std::swap(a, b);
    uint64_t key = KeyOf(a, b);
    uint32_t index = Find(key);
    if (index == kMissing) {
        // Shapes that are near but not overlapping can keep a known pair alive, but not start one.
        if (!overlapping) return;
        index = uint32_t(pairs_.size());
        // Must come before push_back: if the table grows, RebuildIndex enters all of pairs_, and
        // the new pair would take two slots.
        Insert(key, index);
        ContactPair p;
        p.a = a;
        p.b = b;
        p.trigger = a->isTrigger || b->isTrigger;
        pairs_.push_back(p);
    }
    ContactPair& p = pairs_[index];
    p.stamp = stamp_;
    p.source = source;
}

void ContactTracker::Deliver(ContactSource& source) {
    ++delivering_;
    // Pairs cannot be added while events run (only Touch adds), so indices hold;
    // a handler may end pairs, which only marks them dead.
    for (size_t i = 0; i < pairs_.size(); ++i) {
        ContactPair& p = pairs_[i];
        if (p.dead) continue;
        if (p.stamp != stamp_) {
            // Set before the exit is sent, so that a handler removing either collider does not get
            // a second exit out of RemovePairsOf.
            p.dead = true;
            needsCompact_ = true;
            if (p.entered) Send(p, kExit, &source);
        } else if (!p.entered) {
            Send(p, kEnter, &source);
            if (!p.dead) p.entered = true;
        } else if (p.trigger) {
            Send(p, kStay, &source);
        }
    }
    --delivering_;
    if (needsCompact_) Compact();
}

// Ends the pairs of c at once instead of at the next Deliver, and sends the exit to the other
// collider only.
void ContactTracker::RemovePairsOf(const Collider& c) {
    for (auto& p : pairs_) {
        if (p.dead || (p.a != &c && p.b != &c)) continue;
        p.dead = true;
        needsCompact_ = true;
        if (!p.entered) continue;
        Collider& survivor = p.a == &c ? *p.b : *p.a;
        SendTo(survivor, const_cast<Collider&>(c), kExit, nullptr, p);
    }
    if (delivering_ == 0 && needsCompact_) Compact();
}

void ContactTracker::Compact() {
    // Erasing moves later pairs down, which makes the indices in slots_ stale until RebuildIndex
    // has run.
    std::erase_if(pairs_, [](const ContactPair& p) { return p.dead; });
    RebuildIndex();
    needsCompact_ = false;
}

int ContactTracker::pairCount() const {
    int n = 0;
    for (auto& p : pairs_) n += p.dead ? 0 : 1;
    return n;
}

void ContactTracker::Send(ContactPair& p, int kind, ContactSource* source) {
    SendTo(*p.a, *p.b, kind, source, p);
    // Going on could give b a stay after the exit it already had from RemovePairsOf.
    if (p.dead && kind != kExit) return;  // a's handler ended the pair
    SendTo(*p.b, *p.a, kind, source, p);
}

void ContactTracker::SendTo(Collider& receiver, Collider& other, int kind, ContactSource* source,
                            ContactPair& p) {
    // A handler that removes a collider sends events from inside this call, so each depth has its
    // own Collision; held by pointer, the outer ones stay put when the vector grows.
    if (size_t(sendDepth_) >= collisions_.size())
        collisions_.push_back(std::make_unique<Collision>());
    Collision& collision_ = *collisions_[sendDepth_];
    struct Depth {
        int& d;
        ~Depth() { --d; }
    } depth{++sendDepth_};
    if (!p.trigger) {
        collision_.collider = &other;
        collision_.gameObject = &other.gameObject();
        collision_.rigidbody = other.attachedRigidbody();
        collision_.relativeVelocity = Vector3(0);
        collision_.contacts.clear();
        if (source && kind == kEnter) source->FillCollision(p, receiver, collision_);
    }
    GameObject* own = &receiver.gameObject();
    Rigidbody* body = receiver.attachedRigidbody();
    GameObject* bodyObject = body ? &body->gameObject() : nullptr;
    // The body's object is skipped when the collider sits on it, or its components would be told
    // twice.
    for (GameObject* go : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (!go || !go->activeInHierarchy()) continue;
        const auto& comps = go->components();
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!c->isActiveAndEnabled()) continue;
            if (p.trigger) {
                if (kind == kEnter)
                    c->OnTriggerEnter(other);
                else if (kind == kStay)
                    c->OnTriggerStay(other);
                else
                    c->OnTriggerExit(other);
            } else {
                if (kind == kEnter)
                    c->OnCollisionEnter(collision_);
                else
                    c->OnCollisionExit(collision_);
            }
        }
    }
}

}  // namespace cs
