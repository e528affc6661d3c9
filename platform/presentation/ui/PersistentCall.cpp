/*
 * Carries out one designer-bound call: the mode picks the argument, then the kind of target
 * decides how the method is found. A node answers a single name directly, while a component's
 * method is looked up by name in its TypeInfo. Invoke returns nothing, so a failed lookup shows
 * only in the log.
 */
#include "platform/presentation/ui/PersistentCall.h"

#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace zd {

void PersistentCall::Invoke(const MessageArg& eventArgument) const {
    Object* o = target.get();
    if (!o) return;
    MessageArg arg;
    switch (mode) {
        case PersistentCallMode::EventDefined:
            arg = eventArgument;
            break;
        case PersistentCallMode::Void:
            // Leaves arg as it was default-constructed.
            break;
        case PersistentCallMode::Int:
            arg = intArgument;
            break;
        case PersistentCallMode::Float:
            arg = floatArgument;
            break;
        case PersistentCallMode::String:
            arg = stringArgument;
            break;
        case PersistentCallMode::Bool:
            arg = boolArgument;
            break;
    }
    if (auto* n = dynamic_cast<Node*>(o)) {
        if (method == "SetActive") {
            // get_if gives null unless arg holds a bool, so an Int mode argument of 1 deactivates
            // the node just as false does.
            const bool* b = std::get_if<bool>(&arg);
            n->SetActive(b ? *b : false);
            return;
        }
        n->engine().log().Error("UI event: node '" + n->name + "' has no method '" + method +
                                "'; a node target answers SetActive only, bind a component instead");
        return;
    }
    auto* c = dynamic_cast<Component*>(o);
    // A target that is neither a node nor a component is passed over without a log entry.
    if (!c) return;
    const TypeInfo& type = c->GetType();
    if (const BoundMethod* m = type.FindMethod(method)) {
        m->call(*c, arg);
        return;
    }
    c->engine().log().Error("UI event: " + type.name + " on '" + c->node().name + "' has no method '" +
                            method + "'; register it in " + type.name + "::Describe with Method(\"" + method +
                            "\", ...)");
}

void PersistentCall::Visit(Fields& f) {
    f.Field("target", target);
    f.Field("method", method);
    f.Field("mode", mode, kPersistentCallModeNames);
    // The fixed arguments are passed through whatever the mode, so the ones not in use keep their
    // values too.
    f.Field("intArgument", intArgument);
    f.Field("floatArgument", floatArgument);
    f.Field("stringArgument", stringArgument);
    f.Field("boolArgument", boolArgument);
}

}  // namespace zd
