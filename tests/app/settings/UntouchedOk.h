// The promise of every settings, network and security dialog: accepted untouched, it changes
// nothing on the sensor. The dialogs by the tag that opens them and the place of what they edit;
// configurations that stray from what the forms hold, made by walking the tree; and the check of a
// request against the trees the dialog read. Plain trees only, so that a fuzz target shares it.
// Names and ids compare ASCII case aside, as the sensor library matches them.
#pragma once

#include "WireBytes.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace untouched {

using fybsim::Element;
using fybsim::sameName;

struct DialogPlace {
    const char *tag;
    // Under the configuration's root, or under the information's for a security dialog; a step
    // "name=id" is the child of that name with that id.
    std::vector<std::string> path;
    bool security = false;
    // A button of the tag's dialog that opens the dialog under test, or null.
    const char *through = nullptr;
};

inline std::string nameOf(const DialogPlace &place)
{
    return place.through != nullptr ? std::string(place.tag) + " > " + place.through : std::string(place.tag);
}

inline const std::vector<DialogPlace> &dialogs()
{
    static const std::vector<DialogPlace> table = {
        {"device", {"device"}},
        {"network", {"network"}},
        {"network", {"network"}, false, "btnAdvanced"},
        {"ftp", {"network", "ftp"}},
        {"nedapGenericBadge", {"network", "protocols", "nedapGenericBadge"}},
        {"cameras", {"cameras"}},
        {"0:stream", {"cameras", "camera=0", "stream"}},
        {"0:anpr", {"cameras", "camera=0", "anpr"}},
        {"0:dgpr", {"cameras", "camera=0", "dgpr"}},
        {"0:classification", {"cameras", "camera=0", "classification"}},
        {"0:enslavement", {"cameras", "camera=0", "enslavement"}},
        {"0:autoExposure", {"cameras", "camera=0", "autoExposure"}},
        {"0:anprocr", {"cameras", "camera=0", "anpr", "ocr"}},
        {"0:anprtrigger", {"cameras", "camera=0", "anpr", "trigger"}},
        {"0:anpravar", {"cameras", "camera=0", "anpr", "avar"}},
        {"0:dgprtrigger", {"cameras", "camera=0", "dgpr", "trigger"}},
        {"0:dgprocr", {"cameras", "camera=0", "dgpr", "ocr"}},
        {"0:anprserial", {"cameras", "camera=0", "anpr", "serial"}},
        {"0:dgprserial", {"cameras", "camera=0", "dgpr", "serial"}},
        {"0:speed", {"cameras", "camera=0", "speed"}},
        {"database", {"database"}},
        {"projector=2:projector", {"lightings", "projector=2"}},
        {"led=1:led", {"lightings", "led=1"}},
        {"0:stillPicture", {"cameras", "camera=0", "stillPicture"}},
        {"0:areaOfInterest2", {"cameras", "camera=0", "areaOfInterest"}},
        {"io", {"io"}},
        {"slaves", {"slaves"}},
        {"lightings", {"lightings"}},
        {"httpPush", {"network", "httpPush"}},
        {"rvd", {"services", "rvd"}},
        {"moobyl", {"network", "protocols", "moobyl"}},
        {"SBFreeFlow", {"network", "protocols", "SBFreeFlow"}},
        {"amanoOne", {"network", "protocols", "amanoOne"}},
        {"tiba", {"network", "protocols", "tiba"}},
        {"mDNS", {"network", "mDNS"}},
        {"pingTest", {"modem", "pingTest"}},
        {"security-certificates", {"security", "certificate"}, true},
        {"security-plate", {"security"}, true},
        {"security-lock", {"security"}, true},
        {"security-8021X", {"security", "IEEE8021X"}, true},
    };
    return table;
}

inline bool isBoolean(const std::string &value)
{
    return value == "0" || value == "1" || value == "true" || value == "false";
}

inline bool isNumber(const std::string &value)
{
    const std::size_t start = !value.empty() && value[0] == '-' ? 1 : 0;
    return value.size() > start && std::count(value.begin(), value.end(), '.') <= 1 &&
           std::all_of(value.begin() + long(start), value.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
}

// A word such as the schema's lists hold ("gantry", "w34"), not an address, a name or a number.
inline bool isToken(const std::string &value)
{
    return !value.empty() && std::isalpha(static_cast<unsigned char>(value[0])) && !isBoolean(value) &&
           std::all_of(value.begin(), value.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
}

inline bool sameMeaning(const std::string &read, const std::string &sent)
{
    if (read == sent)
        return true;
    const auto truth = [](const std::string &v) { return v == "1" || v == "true"; };
    return isBoolean(read) && isBoolean(sent) && truth(read) == truth(sent);
}

inline std::string idOf(const Element &element)
{
    const std::string *id = element.attribute("id");
    return id != nullptr ? *id : std::string();
}

// The child a step names, or null.
inline Element *stepInto(Element &parent, const std::string &step)
{
    const std::size_t at = step.find('=');
    const std::string name = step.substr(0, at);
    for (Element &child : parent.children)
        if (sameName(child.name, name) && (at == std::string::npos || sameName(idOf(child), step.substr(at + 1))))
            return &child;
    return nullptr;
}

inline Element *placeIn(Element &root, const std::vector<std::string> &path)
{
    Element *at = &root;
    for (std::size_t i = 0; at != nullptr && i < path.size(); ++i)
        at = stepInto(*at, path[i]);
    return at;
}

// One way of straying from what the forms hold, applied to every attribute under an element
// (ids excepted: they name the element); the index counts the attributes walked so far.
struct Stray {
    const char *name;
    std::function<bool(std::string &value, std::size_t index)> change; // false: attribute dropped
};

inline const std::vector<Stray> &strays()
{
    static const std::vector<Stray> table = {
        {"as built", [](std::string &, std::size_t) { return true; }},
        {"numbers above every form's range",
         [](std::string &v, std::size_t) {
             if (isNumber(v) && !isBoolean(v))
                 v = "1500500";
             return true;
         }},
        {"numbers below every form's range",
         [](std::string &v, std::size_t) {
             if (isNumber(v) && !isBoolean(v))
                 v = "-5";
             return true;
         }},
        {"values the schema's lists lack",
         [](std::string &v, std::size_t) {
             if (isToken(v))
                 v = "unlisted-" + v;
             return true;
         }},
        {"booleans spelled out",
         [](std::string &v, std::size_t) {
             if (v == "1" || v == "0")
                 v = v == "1" ? "true" : "false";
             return true;
         }},
        {"every other attribute missing", [](std::string &, std::size_t index) { return index % 2 == 1; }},
        {"the other attributes missing", [](std::string &, std::size_t index) { return index % 2 == 0; }},
    };
    return table;
}

inline void applyStray(Element &element, const Stray &stray, std::size_t &index)
{
    std::vector<std::pair<std::string, std::string>> kept;
    for (auto attribute : element.attributes) {
        if (sameName(attribute.first, "id") || stray.change(attribute.second, index++))
            kept.push_back(std::move(attribute));
    }
    element.attributes = std::move(kept);
    for (Element &child : element.children)
        applyStray(child, stray, index);
}

// The tree with every attribute under the place strayed; the tree itself when the place is absent.
inline Element strayed(Element root, const std::vector<std::string> &path, const Stray &stray)
{
    std::size_t index = 0;
    if (Element *at = placeIn(root, path))
        applyStray(*at, stray, index);
    return root;
}

// The tree without the element at the place.
inline Element withoutPlace(Element root, const std::vector<std::string> &path)
{
    std::vector<std::string> parentPath(path.begin(), path.end() - 1);
    if (Element *parent = placeIn(root, parentPath)) {
        Element *gone = stepInto(*parent, path.back());
        std::erase_if(parent->children, [gone](const Element &child) { return &child == gone; });
    }
    return root;
}

inline std::string label(const Element &element)
{
    const std::string id = idOf(element);
    return id.empty() ? element.name : element.name + "[id=" + id + "]";
}

// What the sent element says that the read one does not: attributes of another value or absent,
// elements absent, contents changed. A sent child is the read child of its id, else the read
// child of its name at the same rank.
inline void compareSent(const Element *read, const Element &sent, const std::string &where,
                        std::vector<std::string> &faults)
{
    const std::string here = where + "/" + label(sent);
    if (read == nullptr) {
        faults.push_back(here + ": absent, element sent");
        return;
    }
    for (const auto &[key, value] : sent.attributes) {
        const std::string *was = read->attribute(key);
        if (was == nullptr)
            faults.push_back(here + " " + key + ": absent, sent \"" + value + "\"");
        else if (!sameMeaning(*was, value))
            faults.push_back(here + " " + key + ": read \"" + *was + "\", sent \"" + value + "\"");
    }
    if (!sent.content.empty() && sent.content != read->content)
        faults.push_back(here + ": content sent differs from the content read");
    for (auto child = sent.children.begin(); child != sent.children.end(); ++child) {
        const std::string id = idOf(*child);
        auto rank = std::count_if(sent.children.begin(), child,
                                  [&](const Element &c) { return sameName(c.name, child->name); });
        const Element *byId = nullptr;
        const Element *byRank = nullptr;
        for (const Element &candidate : read->children) {
            if (!sameName(candidate.name, child->name))
                continue;
            if (!id.empty() && byId == nullptr && sameName(idOf(candidate), id))
                byId = &candidate;
            if (rank-- == 0)
                byRank = &candidate;
        }
        // An id the configuration lacks shows as that attribute's fault on the element of its rank.
        compareSent(byId != nullptr ? byId : byRank, *child, here, faults);
    }
}

// The faults of a setConfig against the configuration read.
inline std::vector<std::string> configFaults(const Element &config, const Element &request)
{
    std::vector<std::string> faults;
    const Element *sent = request.child("config");
    if (sent == nullptr)
        return {"setConfig without its config element"};
    compareSent(&config, *sent, "", faults);
    return faults;
}

inline std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// What a setSecurity switches off or wipes of what the information reports.
inline std::vector<std::string> securityFaults(const Element &infos, const Element &request)
{
    static const Element none;
    const Element *security = infos.child("security");
    const Element &held = security != nullptr ? *security : none;
    const auto value = [](const Element &element, const char *key) {
        const std::string *found = element.attribute(key);
        return found != nullptr ? *found : std::string();
    };
    const auto on = [&](const char *key) { return sameMeaning(value(held, key), "1"); };
    std::vector<std::string> faults;
    const Element *key = request.child("rsaPublicKey");
    if (on("rsaCrypted") && key != nullptr && key->content.empty())
        faults.push_back("setSecurity rsaPublicKey: plate encryption read on, sent without a key (off)");
    const std::string *hint = request.attribute("lockPasswordHint");
    if (hint != nullptr && *hint != value(held, "lockPasswordHint"))
        faults.push_back("setSecurity lockPasswordHint: read \"" + value(held, "lockPasswordHint") + "\", sent \"" +
                         *hint + "\"");
    const std::string *password = request.attribute("newLockPassword");
    if (on("lockPasswordNeeded") && password != nullptr && password->empty())
        faults.push_back("setSecurity newLockPassword: a password is set, sent empty (lock removed)");
    const Element *dot1x = request.child("IEEE8021X");
    const Element *heldDot1x = held.child("IEEE8021X");
    const std::string *method = dot1x != nullptr ? dot1x->attribute("authentication") : nullptr;
    if (method != nullptr && heldDot1x != nullptr && lower(*method) != lower(value(*heldDot1x, "authentication")))
        faults.push_back("setSecurity IEEE8021X authentication: read \"" + value(*heldDot1x, "authentication") +
                         "\", sent \"" + *method + "\"");
    return faults;
}

} // namespace untouched
