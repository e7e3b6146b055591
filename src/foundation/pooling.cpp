/*
 * Reuses copies of templates instead of creating and destroying them. A request goes through
 * PoolingExt to a pooler, which finds or makes the pool for that template, takes the
 * longest-waiting available element or instantiates one, marks it commissioned and calls
 * Commission. On the way back, Decommission calls PoolingExt::ReturnToPool, which picks the pooler
 * by UsesAutoPool and then the pool by PoolRef, so both values must be set before an element can
 * return. Poolers and the pre-warmer register themselves in OnCreate, and the pre-warmers fill the
 * pools from OnStart on.
 */
#include "foundation/pooling.h"

#include "engine/content/builder.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scenes.h"
#include "foundation/engine_ext.h"

#include <algorithm>

namespace foundation {
namespace {

// Packs an object id into one ordered map key, slot in the high half and generation in the low
// half: slot 3, generation 2 gives 0x0000000300000002. A slot reused with another generation
// therefore gets a key of its own.
uint64_t KeyOf(const PoolTemplate& prefab) {
    engine::ObjectId id = prefab.Key();
    return static_cast<uint64_t>(id.slot) << 32 | id.generation;
}

// The counter is shared by all poolers, so an id names one pool across them. It starts at 1, which
// leaves PooledObject's default PoolRef of 0 matching no pool.
int32_t NextPoolId() {
    static int32_t next = 0;
    return ++next;
}

}  // namespace

// ---- Elements ----

void PooledObject::Commission() {
    Owner().SetActive(true);
}

void PooledObject::Decommission() {
    // Makes a second call harmless. The flag is cleared at the end of GenericPool::ReturnToPool,
    // not here.
    if (!IsCommissioned()) return;
    Owner().SetActive(false);
    PoolingExt::ReturnToPool(*this);
}

void PooledObject::OnDestroy() {
    PoolingExt::RemoveFromPool(*this);
}

engine::SceneObject& PoolTemplate::Instantiate(engine::SceneObject* parent, const engine::Vec3* position) const {
    // _asset is a raw pointer, so it is followed only while the _object reference still resolves.
    // Once the template is gone, control falls through to the lookup below, which finds no scene
    // object and throws.
    if (_asset && _object) {
        if (position) return engine::Instantiate(*_asset, *position, engine::Quat(1, 0, 0, 0), parent);
        return engine::Instantiate(*_asset, parent);
    }
    auto* original = dynamic_cast<engine::SceneObject*>(_object.TryGet());
    if (!original) throw std::runtime_error("the template of a pool is gone");
    engine::SceneObject& copy = engine::Instantiate(*original, parent);
    // A copy of a live object is moved after it is made, while a template gets its position as it
    // is instantiated.
    if (position) copy.Transform().SetPosition(*position);
    return copy;
}

std::string PoolTemplate::Description() const {
    if (_asset && _object) return "'" + _asset->Path() + "'";
    if (auto* original = dynamic_cast<engine::SceneObject*>(_object.TryGet())) return "'" + original->Path() + "'";
    return "a template that is gone";
}

// ---- One pool ----

GenericPool::GenericPool(PoolTemplate prefab, engine::SceneObject& parent, int32_t id)
    : _prefab(std::move(prefab)), _parent(&parent), _id(id) {}

// Looks the object up by id and does not touch the element pointer, which may already dangle. An
// object whose destruction has begun counts as dead.
bool GenericPool::Entry::IsAlive() const {
    const engine::Object* found = engine::ObjectTable::Find(object);
    return found && !found->IsDestroying();
}

// Stores the engine id beside the interface pointer while the element is known to exist, so that
// IsAlive can be asked later without dereferencing it.
GenericPool::Entry GenericPool::MakeEntry(IGenericPoolElement& element) {
    auto* object = dynamic_cast<engine::Object*>(&element);
    return {&element, object ? object->Id() : engine::ObjectId{}};
}

// Compares addresses only, so it works for dead elements too, and does nothing when the element is
// not listed.
void GenericPool::Erase(std::vector<Entry>& list, const IGenericPoolElement* element) {
    std::erase_if(list, [element](const Entry& entry) { return entry.element == element; });
}

// Elements destroyed by other means leave without being touched.
void GenericPool::ForgetDead() {
    std::erase_if(_available, [](const Entry& entry) { return !entry.IsAlive(); });
    std::erase_if(_inUse, [](const Entry& entry) { return !entry.IsAlive(); });
}

// Takes from the front while ReturnToPool appends at the back, so elements are reused in the order
// they came back. Null means that nothing is available and the caller has to instantiate. The
// commissioned flag is left to HandOut.
IGenericPoolElement* GenericPool::PoolFirst() {
    ForgetDead();
    if (_available.empty()) return nullptr;
    Entry first = _available.front();
    _available.erase(_available.begin());
    _inUse.push_back(first);
    return first.element;
}

void GenericPool::TrimTo(int32_t count) {
    if (count < 0) return;
    ForgetDead();
    // Walks a copy because the loop erases from _available. With 5 available and a count of 2, the
    // entries at 2, 3 and 4 are destroyed; elements in use are not affected.
    _elementBuffer = _available;
    for (size_t i = static_cast<size_t>(count); i < _elementBuffer.size(); ++i) {
        IGenericPoolElement* element = _elementBuffer[i].element;
        // Delisted before being destroyed, so the pool holds no entry for an object on its way
        // out, and the RemoveFromPool call from its OnDestroy finds nothing left to do.
        Erase(_available, element);
        Erase(_inUse, element);
        engine::Destroy(&element->GameObject());
    }
    _elementBuffer.clear();
}

// Lists a new element as in use straight away, because EngineInstantiate makes it for a request
// that is waiting. Erasing first prevents a duplicate entry.
void GenericPool::AddToPool(IGenericPoolElement& element) {
    element.SetPoolRef(_id);
    Erase(_inUse, &element);
    _inUse.push_back(MakeEntry(element));
    ReserveForAll();
}

void GenericPool::ReserveForAll() {
    // Either list may come to hold every element, so that handing out and returning allocate nothing.
    const size_t total = _inUse.size() + _available.size();
    // Growth at least doubles, so adding elements one at a time does not reallocate each time: a
    // total of 5 with capacity 4 reserves 8.
    for (std::vector<Entry>* list : {&_inUse, &_available})
        if (list->capacity() < total) list->reserve(std::max(total, 2 * list->capacity()));
}

// Erasing before appending keeps one entry per element even if it is returned twice. An element
// that was not in use is accepted as well, which is how InitializeObjects adds its new copies.
void GenericPool::ReturnToPool(IGenericPoolElement& element) {
    Erase(_available, &element);
    _available.push_back(MakeEntry(element));
    Erase(_inUse, &element);
    ReserveForAll();
    element.SetIsCommissioned(false);
}

void GenericPool::RemoveFromPool(IGenericPoolElement& element) {
    Erase(_available, &element);
    Erase(_inUse, &element);
}

void GenericPool::ForceDecommissionAll() {
    ForgetDead();
    // Decommission leads back to ReturnToPool, which edits _inUse, so the loop needs a copy. Each
    // entry is tested again just before its call, since an earlier Decommission may have destroyed
    // it.
    _elementBuffer = _inUse;
    for (const Entry& entry : _elementBuffer)
        if (entry.IsAlive()) entry.element->Decommission();
    // Drops elements that did not come back during the loop. They keep their PoolRef, so a later
    // ReturnToPool still makes them available.
    _inUse.clear();
    _elementBuffer.clear();
}

void GenericPool::InUse(std::vector<IGenericPoolElement*>& into) const {
    for (const Entry& entry : _inUse)
        if (entry.IsAlive()) into.push_back(entry.element);
}

// ---- Poolers ----

void GenericPooler::AfterAwake() {
    PoolingExt::UseForExtensions(*this);
}

GenericPool* GenericPooler::FindPool(const PoolTemplate& prefab) const {
    auto found = _poolerLibrary.find(KeyOf(prefab));
    return found == _poolerLibrary.end() ? nullptr : found->second;
}

// Creates the pool on first use, with a holder object below this pooler. _hashReference owns the
// pool and _poolerLibrary points to the same one, so an entry must not leave the first map while
// the second still refers to it.
GenericPool& GenericPooler::PoolOf(const PoolTemplate& prefab) {
    if (GenericPool* pool = FindPool(prefab)) return *pool;
    if (!prefab.IsValid()) throw std::runtime_error("a pool needs a template");
    engine::SceneObject& holder = engine::SceneObject::Create("Pool " + prefab.Description(), Owner());
    int32_t id = NextPoolId();
    auto pool = std::make_unique<GenericPool>(prefab, holder, id);
    GenericPool& made = *pool;
    _poolerLibrary[KeyOf(prefab)] = &made;
    _hashReference[id] = std::move(pool);
    return made;
}

IGenericPoolElement& GenericPooler::EngineInstantiate(GenericPool& pool) {
    engine::SceneObject& copy = pool.Prefab().Instantiate(pool.Parent());
    auto* element = copy.GetComponent<IGenericPoolElement>();
    if (!element) {
        // Without this the unusable copy would stay in the scene after the throw.
        engine::Destroy(&copy);
        throw std::runtime_error("the template " + pool.Prefab().Description() + " has no pool element at its root");
    }
    pool.AddToPool(*element);
    // Lets AutoPooler mark the element as its own before it is handed out; otherwise its return
    // would be sent to the generic pooler.
    OnEngineInstantiatePostProcess(*element);
    return *element;
}

IGenericPoolElement& GenericPooler::HandOut(const PoolTemplate& prefab) {
    GenericPool& pool = PoolOf(prefab);
    IGenericPoolElement* element = pool.PoolFirst();
    if (!element) element = &EngineInstantiate(pool);
    // Set before Commission, so that an element which decommissions itself while starting is not
    // turned away by the check in PooledObject::Decommission.
    element->SetIsCommissioned(true);
    element->Commission();
    return *element;
}

void GenericPooler::SustainPool(const PoolTemplate& prefab, int32_t count, const engine::Vec3& position,
                                bool autoPool) {
    GenericPool* pool = FindPool(prefab);
    if (!pool) {
        InitializeObjects(prefab, count, position, autoPool);
        return;
    }
    // Elements in use do not count towards the target. For a count of 10, 4 available elements
    // lead to 6 new ones, and 13 lead to 3 being destroyed.
    int32_t available = pool->AvailableElementsCount();
    if (available > count)
        pool->TrimTo(count);
    else if (available < count)
        InitializeObjects(prefab, count - available, position, autoPool);
}

void GenericPooler::InitializeObjects(const PoolTemplate& prefab, int32_t count, const engine::Vec3& position,
                                      bool isAuto) {
    GenericPool& pool = PoolOf(prefab);
    for (int32_t i = 0; i < count; ++i) {
        // The copy starts at the top of the active scene and moves under the pool's holder when
        // ReturnToPool runs below.
        engine::SceneObject& copy = prefab.Instantiate(nullptr, &position);
        copy.SetActive(false);
        auto* element = copy.GetComponent<IGenericPoolElement>();
        if (!element) {
            engine::Destroy(&copy);
            throw std::runtime_error("the template " + prefab.Description() + " has no pool element at its root");
        }
        element->SetIsCommissioned(false);
        // The return below is routed by this flag and then by PoolRef, so both are set first.
        // isAuto must match the pooler this runs on, and that pooler must be the registered one:
        // any other has no pool with this id and throws.
        element->SetUsesAutoPool(isAuto);
        element->SetPoolRef(pool.Id());
        PoolingExt::ReturnToPool(*element);
    }
}

void GenericPooler::ReturnToPool(IGenericPoolElement& element) {
    auto found = _hashReference.find(element.PoolRef());
    if (found == _hashReference.end())
        throw std::runtime_error(EngineExt::ComponentName(*this) + "no pool " + std::to_string(element.PoolRef()));
    GenericPool& pool = *found->second;
    // If the holder is gone, the element keeps its present parent but still becomes available.
    if (engine::SceneObject* holder = pool.Parent())
        element.GameObject().Transform().SetParent(&holder->Transform(), true);
    pool.ReturnToPool(element);
}

// An unknown PoolRef is ignored here, unlike in ReturnToPool, because elements that were never
// pooled also arrive here when they are destroyed.
void GenericPooler::RemoveFromPool(IGenericPoolElement& element) {
    auto found = _hashReference.find(element.PoolRef());
    if (found != _hashReference.end()) found->second->RemoveFromPool(element);
}

void GenericPooler::ForceDecommissionAll() {
    for (auto& [id, pool] : _hashReference) pool->ForceDecommissionAll();
}

int32_t GenericPooler::GetTotalObjectCount(const PoolTemplate& prefab) const {
    GenericPool* pool = FindPool(prefab);
    return pool ? pool->GetTotalObjectCount() : 0;
}

void AutoPooler::Describe(engine::Fields& fields) {
    fields.Optional("AudioObjectPrefab", _audioObjectPrefab);
    fields.Optional("MoveBackToPoolEachX", MoveBackToPoolEachX);
}

void AutoPooler::AfterAwake() {
    // The static type of *this selects the overload for the auto pooler. Calling the base version
    // as well would replace the registered generic pooler.
    PoolingExt::UseForExtensions(*this);
}

engine::Routine AutoPooler::Sweeps() {
    for (;;) {
        co_await engine::NextFixedStep();
        // This ends the routine itself, not just the current step.
        if (!IsActiveAndEnabled()) co_return;
        _timer += engine::Time::kFixedDelta;
        if (_timer >= MoveBackToPoolEachX) {
            Sweep();
            // Time beyond the interval is dropped: with an interval of 5 and a timer at 5.01, the
            // next count starts from 0.
            _timer = 0;
        }
    }
}

// Gathers the elements of all pools before decommissioning any, because each return edits the
// lists being read. If one throws, the rest of this sweep is skipped, but those elements stay
// listed as in use and the next sweep meets them again.
void AutoPooler::Sweep() {
    try {
        size_t total = 0;
        for (const auto& [id, pool] : Pools()) total += static_cast<size_t>(pool->GetTotalObjectCount());
        _cache.reserve(total);  // only grows with the pools
        for (const auto& [id, pool] : Pools()) pool->InUse(_cache);
        // PooledObject::IsAvailable returns true, so an element type that does not override it is
        // taken back at the next sweep, however recently it was handed out.
        std::erase_if(_cache, [](IGenericPoolElement* element) { return !element->IsAvailable(); });
        for (IGenericPoolElement* element : _cache) element->Decommission();
    } catch (const std::exception& error) {
        engine::Log::Error("{} Internal object error thrown: {}", EngineExt::ComponentName(*this), error.what());
    }
    _cache.clear();
}

// ---- The facade ----

GenericPooler* PoolingExt::PoolerFor(const IGenericPoolElement& element) {
    return element.UsesAutoPool() ? static_cast<GenericPooler*>(_autoPooler.TryGet()) : _genericPooler.TryGet();
}

void PoolingExt::ReturnToPool(IGenericPoolElement& element) {
    GenericPooler* pooler = PoolerFor(element);
    if (!pooler)
        throw std::runtime_error(std::string("there is no ") + (element.UsesAutoPool() ? "auto" : "generic") +
                                 " pooler to return an element to");
    pooler->ReturnToPool(element);
}

// Tolerates a missing pooler only; an existing pooler still throws when it has no pool for the
// element's PoolRef.
void PoolingExt::TryReturnToPool(IGenericPoolElement& element) {
    if (GenericPooler* pooler = PoolerFor(element)) pooler->ReturnToPool(element);
}

void PoolingExt::RemoveFromPool(IGenericPoolElement& element) {
    if (GenericPooler* pooler = PoolerFor(element)) pooler->RemoveFromPool(element);
}

void PoolingExt::SustainPool(const PoolTemplate& prefab, int32_t count, const engine::Vec3& position) {
    Required(_genericPooler.TryGet(), "generic").SustainPool(prefab, count, position, false);
}

void PoolingExt::SustainAutoPool(const PoolTemplate& prefab, int32_t count, const engine::Vec3& position) {
    Required<GenericPooler>(_autoPooler.TryGet(), "auto").SustainPool(prefab, count, position, true);
}

void PoolingExt::AddEntryGeneric(const engine::Ref<engine::Template>& prefab, int32_t count) {
    Required(_poolPreWarmer.TryGet(), "pre-warming").AddPrewarmEntry({prefab, count, PoolType::GenericPooler});
}

void PoolingExt::AddEntryAuto(const engine::Ref<engine::Template>& prefab, int32_t count) {
    Required(_poolPreWarmer.TryGet(), "pre-warming").AddPrewarmEntry({prefab, count, PoolType::AutoPooler});
}

void PoolingExt::ForceDecommissionAll() {
    if (GenericPooler* pooler = _genericPooler.TryGet()) pooler->ForceDecommissionAll();
    if (AutoPooler* pooler = _autoPooler.TryGet()) pooler->ForceDecommissionAll();
}

void PoolingExt::UseForExtensions(PoolingPreWarmer& preWarmer) {
    _poolPreWarmer = &preWarmer;
}

// ---- Pre-warmers ----

void PoolingPreWarmer::Describe(engine::Fields& fields) {
    fields.Optional("InitializeAtPos", InitializeAtPos);
    fields.Optional("cookObjects", _cookObjects);
}

// Only fills the lookup. The warming waits for OnStart, since it throws unless the poolers have
// registered, which they do in their own OnCreate.
void PoolingPreWarmer::OnCreate() {
    PoolingExt::UseForExtensions(*this);
    for (const PoolData& data : _cookObjects) {
        if (!data.Prefab) continue;
        uint64_t key = KeyOf(data.Prefab);
        if (_lookup.contains(key)) {
            engine::Log::Warning("PoolerPreWarmer:: Duplicate of prefab {}. Only first one will be used",
                                 PoolTemplate(data.Prefab).Description());
            continue;
        }
        _lookup[key] = data;
    }
}

// Follows the order of _cookObjects but takes the data from _lookup. Entries A:5, B:3, A:9 warm A
// to 5 and then B to 3.
void PoolingPreWarmer::OnStart() {
    std::vector<uint64_t> done;
    for (const PoolData& data : _cookObjects) {
        if (!data.Prefab) continue;
        uint64_t key = KeyOf(data.Prefab);
        if (std::find(done.begin(), done.end(), key) != done.end()) continue;
        done.push_back(key);
        Prewarm(_lookup[key]);
    }
}

// The number is a target for available elements, not an amount to add, so warming the same entry
// again creates nothing while they are all still available.
void PoolingPreWarmer::Prewarm(const PoolData& data) {
    switch (data.PoolType) {
        case PoolType::AutoPooler:
            PoolingExt::SustainAutoPool(data.Prefab, data.NumberOfObjects, InitializeAtPos);
            break;
        case PoolType::GenericPooler:
            PoolingExt::SustainPool(data.Prefab, data.NumberOfObjects, InitializeAtPos);
            break;
        case PoolType::None: break;
    }
}

void PoolingPreWarmer::AddPrewarmEntry(const PoolData& data) {
    // Runs before the tables change, so if it throws, the earlier entry stays in force.
    Prewarm(data);
    uint64_t key = KeyOf(data.Prefab);
    if (!_lookup.contains(key)) {
        _lookup[key] = data;
        return;
    }
    for (PoolData& entry : _cookObjects)
        if (entry.Prefab == data.Prefab) {
            entry = data;
            break;
        }
    _lookup[key] = data;
}

void PoolingPreWarmPerFrame::Describe(engine::Fields& fields) {
    fields.Optional("InitializeAtPos", InitializeAtPos);
    fields.Optional("objectsPerFrame", _objectsPerFrame);
    fields.Optional("skipFirstFrames", _skipFirstFrames);
    fields.Optional("ShouldPreloadOverTime", ShouldPreloadOverTime);
    fields.Optional("cookObjects", _cookObjects);
}

void PoolingPreWarmPerFrame::OnStart() {
    // With two entries for one template the later count overwrites the earlier, the opposite of
    // PoolingPreWarmer.
    for (const PoolData& data : _cookObjects)
        if (data.Prefab) _quantityToSpawn[KeyOf(data.Prefab)] = data.NumberOfObjects;
    Start(Preload());
}

engine::Routine PoolingPreWarmPerFrame::Preload() {
    _objectToPreload = _cookObjects;
    for (int32_t i = 0; i < _skipFirstFrames; ++i) co_await engine::NextFrame();
    // While ShouldPreloadOverTime is off, this loop just waits a frame at a time. The flag is read
    // between passes, so clearing it lets the current pass finish.
    while (!_objectToPreload.empty()) {
        if (ShouldPreloadOverTime) {
            // Runs backwards so that erasing entry i does not shift the entries still to be
            // visited.
            for (size_t i = _objectToPreload.size(); i-- > 0;) {
                PoolData data = _objectToPreload[i];
                GenericPooler* pooler = data.PoolType == PoolType::AutoPooler
                                            ? static_cast<GenericPooler*>(PoolingExt::AutoPoolerInstance())
                                        : data.PoolType == PoolType::GenericPooler ? PoolingExt::GenericPoolerInstance()
                                                                                   : nullptr;
                if (!pooler || !data.Prefab) {
                    engine::Log::Error("{}an entry names no pooler or no template", EngineExt::ComponentName(*this));
                    // Gives up the whole preload, including the entries not yet finished.
                    // PoolType::None ends here too, as it selects no pooler.
                    co_return;
                }
                int32_t total = pooler->GetTotalObjectCount(data.Prefab);
                int32_t wanted = _quantityToSpawn[KeyOf(data.Prefab)];
                // The total includes elements in use. For 25 wanted and 10 per frame, successive
                // visits make 10, 10 and 5, and a fourth finds the total reached and removes the
                // entry.
                if (total < wanted)
                    pooler->InitializeObjects(data.Prefab, std::min(wanted - total, _objectsPerFrame), InitializeAtPos,
                                              data.PoolType == PoolType::AutoPooler);
                else
                    _objectToPreload.erase(_objectToPreload.begin() + static_cast<std::ptrdiff_t>(i));
                // One entry is handled per frame, so _objectsPerFrame limits the whole frame's
                // work, not each template's.
                co_await engine::NextFrame();
            }
        }
        co_await engine::NextFrame();
    }
}

}  // namespace foundation
