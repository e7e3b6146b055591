#pragma once

#include "engine/content/fields.h"
#include "engine/content/resources.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "foundation/singleton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace foundation {

/// What every pooled object offers its pool. The pool sets PoolRef, IsCommissioned and UsesAutoPool.
class IGenericPoolElement {
public:
    virtual ~IGenericPoolElement() = default;
    /// The identity of the pool the element belongs to.
    virtual int32_t PoolRef() const = 0;
    virtual void SetPoolRef(int32_t pool) = 0;
    /// Whether the auto pooler may take the element back now.
    virtual bool IsAvailable() const = 0;
    /// True while handed out.
    virtual bool IsCommissioned() const = 0;
    virtual void SetIsCommissioned(bool commissioned) = 0;
    virtual bool UsesAutoPool() const = 0;
    virtual void SetUsesAutoPool(bool autoPool) = 0;
    /// Handed out: activate, start the effect, register with the update loop.
    virtual void Commission() = 0;
    /// Only while commissioned: stop, deactivate and give the element back with PoolingExt::ReturnToPool.
    virtual void Decommission() = 0;
    virtual engine::SceneObject& GameObject() = 0;
};

/// An element that can also be let go of its parent and faded out before it goes back.
class IDelayedDespawnElement : public IGenericPoolElement {
public:
    virtual void Detach() = 0;
    virtual void DelayedDecommission() = 0;
};

/// The element bookkeeping that pooled components share: commissioning activates the object, decommissioning
/// deactivates it and gives it back, destruction takes it out of its pool.
class PooledObject : public engine::Component, public IGenericPoolElement {
public:
    int32_t PoolRef() const override { return _poolRef; }
    void SetPoolRef(int32_t pool) override { _poolRef = pool; }
    bool IsAvailable() const override { return true; }
    bool IsCommissioned() const override { return _isCommissioned; }
    void SetIsCommissioned(bool commissioned) override { _isCommissioned = commissioned; }
    bool UsesAutoPool() const override { return _usesAutoPool; }
    void SetUsesAutoPool(bool autoPool) override { _usesAutoPool = autoPool; }
    void Commission() override;
    void Decommission() override;
    engine::SceneObject& GameObject() override { return Owner(); }

protected:
    void OnDestroy() override;

private:
    int32_t _poolRef = 0;
    bool _isCommissioned = false;
    bool _usesAutoPool = false;
};

/// What a pool copies: a template from content, or a live object.
class PoolTemplate {
public:
    PoolTemplate() = default;
    PoolTemplate(const engine::Template& asset) : _object(const_cast<engine::Template*>(&asset)), _asset(&asset) {}
    PoolTemplate(const engine::SceneObject& object) : _object(const_cast<engine::SceneObject*>(&object)) {}
    PoolTemplate(const engine::Ref<engine::Template>& asset) : PoolTemplate(*asset) {}
    PoolTemplate(const engine::Ref<engine::SceneObject>& object) : PoolTemplate(*object) {}

    engine::ObjectId Key() const { return _object.Id(); }
    bool IsValid() const { return _object.IsValid(); }
    /// A new copy, placed at `position`, under `parent` or at the top of the active scene.
    engine::SceneObject& Instantiate(engine::SceneObject* parent, const engine::Vec3* position = nullptr) const;
    std::string Description() const;

private:
    engine::Ref<engine::Object> _object;
    const engine::Template* _asset = nullptr;
};

enum class PoolType : int32_t { None = 0, GenericPooler = 1, AutoPooler = 2 };

/// A template to pre-warm and how many of it.
struct PoolData {
    engine::Ref<engine::Template> Prefab;
    int32_t NumberOfObjects = 0;
    foundation::PoolType PoolType = foundation::PoolType::GenericPooler;

    void Describe(engine::Fields& fields) {
        fields.Required("Prefab", Prefab);
        fields.Required("NumberOfObjects", NumberOfObjects);
        fields.Optional("PoolType", PoolType);
    }
};

/// The copies of one template held by one pooler: handed out, or available under the pool's holder object.
class GenericPool {
public:
    GenericPool(PoolTemplate prefab, engine::SceneObject& parent, int32_t id);

    int32_t Id() const { return _id; }
    engine::SceneObject* Parent() const { return _parent.TryGet(); }
    const PoolTemplate& Prefab() const { return _prefab; }
    bool HasAvailableElements() const { return !_available.empty(); }
    int32_t AvailableElementsCount() const { return static_cast<int32_t>(_available.size()); }
    bool HasInUseElements() const { return !_inUse.empty(); }
    int32_t GetTotalObjectCount() const { return static_cast<int32_t>(_available.size() + _inUse.size()); }
    /// Takes an available element and counts it as in use.
    IGenericPoolElement* PoolFirst();
    /// Keeps `count` available elements, destroying the others; a negative count does nothing.
    virtual void TrimTo(int32_t count);
    virtual ~GenericPool() = default;
    void AddToPool(IGenericPoolElement& element);
    void ReturnToPool(IGenericPoolElement& element);
    void RemoveFromPool(IGenericPoolElement& element);
    /// Decommissions every element in use and stops tracking them, whether they came back or not.
    void ForceDecommissionAll();
    /// Appends the live elements in use to `into`, a buffer that the auto pooler's sweep keeps between sweeps.
    void InUse(std::vector<IGenericPoolElement*>& into) const;

private:
    struct Entry {
        IGenericPoolElement* element;
        engine::ObjectId object;
        bool IsAlive() const;
    };
    static Entry MakeEntry(IGenericPoolElement& element);
    static void Erase(std::vector<Entry>& list, const IGenericPoolElement* element);
    void ForgetDead();
    void ReserveForAll();

    PoolTemplate _prefab;
    engine::Ref<engine::SceneObject> _parent;
    int32_t _id;
    std::vector<Entry> _inUse;
    std::vector<Entry> _available;
    std::vector<Entry> _elementBuffer;
};

/// Hands out pooled copies of templates and takes them back. The last one created is the generic pooler that
/// PoolingExt uses.
class GenericPooler : public engine::Component {
public:
    /// Throws std::runtime_error when the template's root has no pool element of type T.
    template <class T>
    T& InstantiateFromPool(const PoolTemplate& prefab) {
        IGenericPoolElement& element = HandOut(prefab);
        T* typed = dynamic_cast<T*>(&element);
        if (!typed) throw std::runtime_error("the pool of " + prefab.Description() + " holds another kind of element");
        return *typed;
    }
    /// Makes the template's pool hold exactly `count` available elements, new ones placed at `position`.
    void SustainPool(const PoolTemplate& prefab, int32_t count, const engine::Vec3& position, bool autoPool);
    void InitializeObjects(const PoolTemplate& prefab, int32_t count, const engine::Vec3& position, bool isAuto);
    /// Throws std::runtime_error when no pool has the element's PoolRef.
    void ReturnToPool(IGenericPoolElement& element);
    void RemoveFromPool(IGenericPoolElement& element);
    void ForceDecommissionAll();
    /// Available plus in use; 0 when there is no pool for it.
    int32_t GetTotalObjectCount(const PoolTemplate& prefab) const;
    GenericPool* FindPool(const PoolTemplate& prefab) const;

protected:
    void OnCreate() override { AfterAwake(); }
    virtual void AfterAwake();
    virtual void OnEngineInstantiatePostProcess(IGenericPoolElement&) {}
    const std::map<int32_t, std::unique_ptr<GenericPool>>& Pools() const { return _hashReference; }

private:
    IGenericPoolElement& HandOut(const PoolTemplate& prefab);
    GenericPool& PoolOf(const PoolTemplate& prefab);
    IGenericPoolElement& EngineInstantiate(GenericPool& pool);

    std::map<uint64_t, GenericPool*> _poolerLibrary;
    std::map<int32_t, std::unique_ptr<GenericPool>> _hashReference;
};

/// A generic pooler that also takes back, every MoveBackToPoolEachX seconds of physics time, the handed-out
/// elements that report themselves available (finished sounds). Registers as the auto pooler only.
class AutoPooler final : public GenericPooler {
public:
    void Describe(engine::Fields& fields) override;
    const engine::Ref<engine::Template>& AudioObjectPrefab() const { return _audioObjectPrefab; }

protected:
    void AfterAwake() override;
    void OnEngineInstantiatePostProcess(IGenericPoolElement& element) override { element.SetUsesAutoPool(true); }
    void OnStart() override { Start(Sweeps()); }

private:
    engine::Routine Sweeps();
    void Sweep();

    engine::Ref<engine::Template> _audioObjectPrefab;
    float MoveBackToPoolEachX = 5;  ///< Seconds between two sweeps.
    float _timer = 0;
    std::vector<IGenericPoolElement*> _cache;
};

class PoolingPreWarmer;

/// The one way the game takes from and gives back to the pools.
class PoolingExt final {
public:
    static GenericPooler* GenericPoolerInstance() { return _genericPooler.TryGet(); }
    static AutoPooler* AutoPoolerInstance() { return _autoPooler.TryGet(); }

    template <class T>
    static T& Pool(const PoolTemplate& prefab) {
        return Required(_genericPooler.TryGet(), "generic").template InstantiateFromPool<T>(prefab);
    }
    template <class T>
    static T& AutoPool(const PoolTemplate& prefab) {
        return Required<GenericPooler>(_autoPooler.TryGet(), "auto").template InstantiateFromPool<T>(prefab);
    }
    /// To the pooler the element's UsesAutoPool names; throws std::runtime_error when that pooler is gone.
    static void ReturnToPool(IGenericPoolElement& element);
    /// The same, only while that pooler exists.
    static void TryReturnToPool(IGenericPoolElement& element);
    /// Only while that pooler exists: elements call this when destroyed, which may be after the pooler.
    static void RemoveFromPool(IGenericPoolElement& element);
    static void SustainPool(const PoolTemplate& prefab, int32_t count, const engine::Vec3& position);
    static void SustainAutoPool(const PoolTemplate& prefab, int32_t count, const engine::Vec3& position);
    static void AddEntryGeneric(const engine::Ref<engine::Template>& prefab, int32_t count);
    static void AddEntryAuto(const engine::Ref<engine::Template>& prefab, int32_t count);
    static void ForceDecommissionAll();
    static void UseForExtensions(GenericPooler& pooler) { _genericPooler = &pooler; }
    static void UseForExtensions(AutoPooler& pooler) { _autoPooler = &pooler; }
    static void UseForExtensions(PoolingPreWarmer& preWarmer);

private:
    template <class T>
    static T& Required(T* pooler, const char* kind) {
        if (!pooler) throw std::runtime_error(std::string("there is no ") + kind + " pooler");
        return *pooler;
    }
    static GenericPooler* PoolerFor(const IGenericPoolElement& element);

    static inline engine::Ref<AutoPooler> _autoPooler;
    static inline engine::Ref<GenericPooler> _genericPooler;
    static inline engine::Ref<PoolingPreWarmer> _poolPreWarmer;
};

/// Pre-warms templates when the scene starts, each to the count of its first entry.
class PoolingPreWarmer final : public Singleton<PoolingPreWarmer> {
public:
    void Describe(engine::Fields& fields) override;
    /// Pre-warms `data` at once and makes it the template's entry.
    void AddPrewarmEntry(const PoolData& data);

private:
    void OnCreate() override;
    void OnStart() override;
    void Prewarm(const PoolData& data);

    engine::Vec3 InitializeAtPos{2000, 2000, 2000};
    std::vector<PoolData> _cookObjects;
    std::map<uint64_t, PoolData> _lookup;
};

/// Pre-warms templates a few objects a frame, once ShouldPreloadOverTime is set.
class PoolingPreWarmPerFrame final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    bool ShouldPreloadOverTime = false;

private:
    void OnStart() override;
    engine::Routine Preload();

    engine::Vec3 InitializeAtPos{2000, 2000, 2000};
    int32_t _objectsPerFrame = 10;
    int32_t _skipFirstFrames = 10;
    std::vector<PoolData> _cookObjects;
    std::map<uint64_t, int32_t> _quantityToSpawn;
    std::vector<PoolData> _objectToPreload;
};

}  // namespace foundation

LONGARM_ENUM(foundation::PoolType, "None", "GenericPooler", "AutoPooler");
