#pragma once

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <string>

namespace engine {
class Animator;
class ModelRenderer;
class RopeStrand;
class RopeSystem;
class SceneObject;
class Template;
class TubeRenderer;
}  // namespace engine

namespace hands {

/// Drives a hand model: the animator's attacking and grabbed flags, two poses of one part, and the extra model
/// the piercing hand shows while it holds skewered enemies.
class HandVisual final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Attack(bool state);
    void Grab(bool state);
    /// Both flags off.
    void Idle();
    void AttackView();
    void IdleView();
    void Pierce();
    /// `shift` is local, from where Pierce found the model.
    void ShiftPierceHand(const engine::Vec3& shift, const engine::Vec3& scale);
    void Unpierce();

    bool IsAttacking() const;
    bool IsGrabbed() const;

private:
    void OnCreate() override;

    engine::Ref<engine::SceneObject> handTr;
    engine::Vec3 attackAngle{0.0f};  ///< Degrees.
    engine::Vec3 idleAngle{0.0f};    ///< Degrees.
    engine::Vec3 attackPos{0.0f};
    engine::Vec3 idlePos{0.0f};
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SceneObject> piercedHand;
    std::string isAttackingPName = "isAttacking";
    std::string grabbedPName = "grabbed";
    int32_t isAttackingPHash = 0;
    int32_t grabbedPHash = 0;
    engine::Vec3 pierceStartPos{0.0f};
};

/// The parts of one rope hand: its visual, rope (whose length cursor it is), solver and effect templates.
class HandComponents final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// A pooled throw effect at `fxRoot`; nothing without a template.
    void PlayThrowFx();
    /// A pooled squeeze effect at `squezeeRoot`; nothing without a template.
    void PlaySquezeFx();

    HandVisual* GetHandVisual() const { return handVisual.TryGet(); }
    engine::RopeStrand* Rope() const;
    /// The rope's own length cursor.
    engine::RopeStrand* Cursor() const { return Rope(); }
    engine::RopeSystem* RopeSolver() const;

private:
    engine::Ref<engine::Template> throwFx;
    engine::Ref<engine::Template> squezeeFx;
    engine::Ref<engine::SceneObject> fxRoot;
    engine::Ref<engine::SceneObject> squezeeRoot;
    engine::Ref<HandVisual> handVisual;
    engine::Ref<engine::RopeStrand> rope;
    engine::Ref<engine::RopeSystem> ropeSolver;
};

/// One interchangeable look of the finish hand: palm and forearm with their renderers, animator, visual, rope.
class HandVisualComponents {
public:
    void Describe(engine::Fields& fields);

    void Show();
    void Hide();
    void SwitchOffShadows();
    void PlayThrowFx();

    engine::Animator* Anim() const;
    engine::RopeStrand* Rope() const;
    bool IsSet() const;
    bool GrabObjects() const { return grabObjects; }

private:
    engine::Ref<engine::SceneObject> handPalm;
    engine::Ref<engine::SceneObject> handForeArm;
    engine::Ref<engine::ModelRenderer> handPalmRend;
    engine::Ref<engine::TubeRenderer> handForeArmRend;
    engine::Ref<engine::Template> throwFx;
    engine::Ref<engine::SceneObject> fxRoot;
    engine::Ref<engine::Animator> anim;
    engine::Ref<HandVisual> handVisual;
    engine::Ref<engine::RopeStrand> cursor;
    engine::Ref<engine::RopeStrand> rope;
    bool grabObjects = true;
};

}  // namespace hands
