#include "platform/anim/animator.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace fo {

void Animator::describe(TypeBuilder<Animator>& t) {
  t.name("Animator")
      .field("states", &Animator::states)
      .field("parameters", &Animator::parameters)
      .field("transitions", &Animator::transitions)
      .field("defaultState", &Animator::defaultState)
      .field("speed", &Animator::speed)
      .field("lod", &Animator::lod)
      .op("Play", &Animator::PlayOp)
      .op("SetTrigger", &Animator::SetTriggerOp)
      .op("ResetTrigger", &Animator::ResetTriggerOp);
}

void Animator::warnOnce(std::string_view key, std::string_view message) const {
  log::writeOnce(log::concat("animator:", handle().index, ":", handle().generation, ":", key),
                 log::Level::Warning, log::concat(object().path(), ": Animator ", message));
}

void Animator::onCreate() { build(); }

void Animator::onEnable() {
  // While off, the ragdoll or a script may have moved the limbs.
  mixer_.repose();
  poseClock_ = {};
}

void Animator::build() {
  if (built_) return;
  built_ = true;
  for (const AnimatorState& s : states) {
    if (mixer_.find(s.name) >= 0) warnOnce("dup:" + s.name, "has two states named \"" + s.name + "\"");
    mixer_.add(s.name, s.clip.clip, s.loop ? WrapMode::Loop : WrapMode::Clamp);
    stateSpeeds_.push_back(s.speed);
  }
  syncValues();

  // A transition naming something absent is dropped, with a warning, here.
  for (const AnimatorTransition& t : transitions) {
    Link l{t.from == "*" ? -1 : stateIndex(t.from), stateIndex(t.to), -1, -1, t};
    if (!t.trigger.empty()) l.trigger = parameterIndex(t.trigger, AnimatorParameterType::Trigger);
    if (!t.boolName.empty()) l.boolParam = parameterIndex(t.boolName, AnimatorParameterType::Bool);
    const bool ok = (t.from == "*" || l.from >= 0) && l.to >= 0 && (t.trigger.empty() || l.trigger >= 0) &&
                    (t.boolName.empty() || l.boolParam >= 0);
    // One with no condition would hold every frame and restart its state.
    const bool conditioned = l.trigger >= 0 || l.boolParam >= 0 || t.exitTime >= 0;
    if (!conditioned && ok)
      warnOnce("bare:" + t.from + ">" + t.to,
               "transition \"" + t.from + "\" to \"" + t.to + "\" has no condition");
    if (ok && conditioned) links_.push_back(l);
  }

  if (mixer_.size() == 0) return;
  int first = defaultState.empty() ? 0 : stateIndex(defaultState);
  enter(first < 0 ? 0 : first, 0);
}

int Animator::stateIndex(std::string_view name) const {
  const int i = mixer_.find(name);
  if (i < 0) warnOnce(log::concat("state:", name), log::concat("has no state \"", name, "\""));
  return i;
}

int Animator::parameterIndex(std::string_view name, AnimatorParameterType type) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name != name) continue;
    if (parameters[i].type == type) return static_cast<int>(i);
    warnOnce(log::concat("kind:", name), log::concat("parameter \"", name, "\" is not a ",
                                                     type == AnimatorParameterType::Bool ? "bool" : "trigger"));
    return -1;
  }
  warnOnce(log::concat("param:", name), log::concat("has no parameter \"", name, "\""));
  return -1;
}

void Animator::enter(int state, float fadeSeconds) {
  // A state is entered from its start, whatever it did when last left.
  mixer_[state].speed = stateSpeeds_[state] * speed;
  mixer_.rewind(state);
  mixer_.crossFade(state, fadeSeconds);
  current_ = state;
}

bool Animator::play(std::string_view state) { return crossFade(state, 0); }

bool Animator::crossFade(std::string_view state, float seconds) {
  build();  // another component of the object may ask in its own onCreate, before ours
  // Game code asks for the state it wants every frame; mostly it is the one running.
  if (isInState(state)) return true;
  const int i = stateIndex(state);
  if (i < 0) return false;
  if (i != current_) enter(i, seconds);
  return true;
}

// Parameters may be set before the animator is created (a banner triggered
// on the frame its object appears): values are kept from the start.
void Animator::syncValues() {
  for (size_t i = values_.size(); i < parameters.size(); ++i)
    values_.push_back(parameters[i].type == AnimatorParameterType::Bool && parameters[i].value);
}

void Animator::setTrigger(std::string_view name) {
  syncValues();
  if (const int i = parameterIndex(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = true;
}

void Animator::resetTrigger(std::string_view name) {
  syncValues();
  if (const int i = parameterIndex(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = false;
}

void Animator::setBool(std::string_view name, bool value) {
  syncValues();
  if (const int i = parameterIndex(name, AnimatorParameterType::Bool); i >= 0) values_[i] = value;
}

bool Animator::getBool(std::string_view name) const {
  const int i = parameterIndex(name, AnimatorParameterType::Bool);
  if (i < 0) return false;
  return static_cast<size_t>(i) < values_.size() ? values_[i] : parameters[i].value;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return current_ >= 0 ? mixer_[current_].name() : none;
}

bool Animator::isInState(std::string_view state) const { return current_ >= 0 && mixer_[current_].name() == state; }

float Animator::normalizedTime() const { return current_ >= 0 ? mixer_[current_].normalizedTime() : 0; }

bool Animator::holds(const Link& l) const {
  if (l.from >= 0 && l.from != current_) return false;
  // From any state into the one already running only a trigger leads: a
  // bool that stays true would restart it every frame.
  if (l.from < 0 && l.to == current_ && l.trigger < 0) return false;
  if (l.trigger >= 0 && !values_[l.trigger]) return false;
  if (l.boolParam >= 0 && values_[l.boolParam] != l.data.boolValue) return false;
  return l.data.exitTime < 0 || normalizedTime() >= l.data.exitTime;
}

void Animator::checkTransitions() {
  for (const Link& l : links_) {
    if (!holds(l)) continue;
    if (l.trigger >= 0) values_[l.trigger] = false;
    enter(l.to, l.data.duration);
    return;  // one transition a frame; the next state gets its own look next frame
  }
}

void Animator::onTick() {
  if (current_ < 0) return;
  checkTransitions();
  for (size_t i = 0; i < mixer_.size(); ++i) mixer_[i].speed = stateSpeeds_[i] * speed;
  std::vector<FiredEvent> fired;  // takes room only when an event is passed
  mixer_.update(object(), engine().delta(), fired, poseClock_.due(lod, object()));
  callEvents(*this, fired);
}

}  // namespace fo
