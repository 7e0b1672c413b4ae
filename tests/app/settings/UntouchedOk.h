// The promise of every settings, network and security dialog: accepted untouched, it changes
// nothing on the sensor. Configurations that stray from what the forms hold, made by walking the
// tree; the check of a request against the trees the dialog read; the place each dialog route
// edits, by the route's key. Plain trees only, so that a fuzz target shares it. Names and ids
// compare ASCII case aside, as the sensor library matches them.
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

// A control of a dialog that opens another one: its object name and its rank among the dialog's
// openers of that name (one per HTTP push server, say).
struct Trigger {
    std::string name;
    int rank = 0;
};

struct DialogPlace {
    std::string tag;
    // Under the configuration's root, or under the information's for a security dialog; a step
    // "name=id" is the child of that name with that id.
    std::vector<std::string> path;
    bool security = false;
    // The openers pressed from the tag's dialog down to the dialog under test, and its class.
    std::vector<Trigger> through;
    std::string opens;
};

inline std::string nameOf(const DialogPlace &place)
{
    std::string name = place.tag;
    for (const Trigger &step : place.through)
        name += " > " + step.name + (step.rank > 0 ? "#" + std::to_string(step.rank) : std::string());
    return place.opens.empty() ? name : name + " (" + place.opens + ")";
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

// The tree with the element at the place kept but emptied of its child elements.
inline Element withoutChildrenOfPlace(Element root, const std::vector<std::string> &path)
{
    if (Element *at = placeIn(root, path))
        at->children.clear();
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
    if (sent.content != read->content)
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

// What the places are derived from: a dialog route of the window's dispatcher. Its module adds
// nothing: the key spells it.
struct RouteKey {
    std::string key;
    bool takesId = false;
};

inline bool startsWith(const std::string &text, const std::string &prefix)
{
    return text.size() >= prefix.size() && sameName(text.substr(0, prefix.size()), prefix);
}

// The path of the shallowest element of that name, empty when the tree lacks it.
inline std::vector<std::string> shallowest(const Element &root, const std::string &name)
{
    std::vector<std::pair<const Element *, std::vector<std::string>>> level = {{&root, {}}};
    while (!level.empty()) {
        std::vector<std::pair<const Element *, std::vector<std::string>>> next;
        for (const auto &[element, path] : level) {
            for (const Element &child : element->children) {
                std::vector<std::string> childPath = path;
                childPath.push_back(child.name);
                if (sameName(child.name, name))
                    return childPath;
                next.emplace_back(&child, std::move(childPath));
            }
        }
        level = std::move(next);
    }
    return {};
}

// Below an element, the children whose names spell the key from its start ("anprocr": anpr, then
// ocr); what is left over (the "2" of areaOfInterest2) names no element.
inline void spell(const Element &from, std::string rest, std::vector<std::string> &path)
{
    for (const Element *at = &from; !rest.empty();) {
        const auto next = std::find_if(at->children.begin(), at->children.end(),
                                       [&](const Element &child) { return startsWith(rest, child.name); });
        if (next == at->children.end())
            return;
        path.push_back(next->name);
        rest.erase(0, next->name.size());
        at = &*next;
    }
}

// Every element named as the key that has an id (the lightings, each by its kind and id as the
// window names it), else every camera by its id, the key spelling the path below it.
inline std::vector<DialogPlace> placesWithId(const std::string &key, Element config)
{
    std::vector<std::string> owner = shallowest(config, key);
    if (!owner.empty() && idOf(*placeIn(config, owner)).empty())
        owner.clear();
    const std::vector<std::string> section = owner.empty() ? shallowest(config, "camera") : owner;
    const Element *parent = section.empty() ? nullptr : placeIn(config, {section.begin(), section.end() - 1});
    if (parent == nullptr)
        return {};
    // The names below one camera are those of the camera that holds the most of the key.
    std::vector<std::string> below;
    for (const Element &element : parent->children) {
        std::vector<std::string> spelt;
        if (owner.empty() && sameName(element.name, section.back()))
            spell(element, key, spelt);
        if (spelt.size() > below.size())
            below = spelt;
    }
    std::vector<DialogPlace> places;
    for (const Element &element : parent->children) {
        if (!sameName(element.name, section.back()) || idOf(element).empty())
            continue;
        const std::string step = element.name + "=" + idOf(element);
        DialogPlace place;
        place.tag = (owner.empty() ? idOf(element) : step) + ":" + key;
        place.path.assign(section.begin(), section.end() - 1);
        place.path.push_back(step);
        place.path.insert(place.path.end(), below.begin(), below.end());
        places.push_back(std::move(place));
    }
    return places;
}

// The shallowest element named as the key, in the configuration or else in the information; of a
// key "section-word", the child of the section whose name holds the word or is held in it.
inline std::vector<DialogPlace> placeOfSection(const std::string &key, Element config, Element infos)
{
    const std::size_t dash = key.find('-');
    const std::string name = key.substr(0, dash);
    DialogPlace place;
    place.tag = key;
    place.path = shallowest(config, name);
    place.security = place.path.empty() && !shallowest(infos, name).empty();
    if (place.security)
        place.path = shallowest(infos, name);
    if (place.path.empty())
        return {};
    const std::string word = dash != std::string::npos ? lower(key.substr(dash + 1)) : std::string();
    for (const Element &child : placeIn(place.security ? infos : config, place.path)->children) {
        const std::string held = lower(child.name);
        if (!word.empty() && (held.find(word) != std::string::npos || word.find(held) != std::string::npos)) {
            place.path.push_back(child.name);
            break;
        }
    }
    return {place};
}

// The places a dialog route edits in these trees.
inline std::vector<DialogPlace> placesOf(const RouteKey &route, const Element &config, const Element &infos)
{
    return route.takesId ? placesWithId(route.key, config) : placeOfSection(route.key, config, infos);
}

// Whether a request only asks: a reading, the Wi-Fi scan the operator pressed, or the link's own
// keep-alive and the mode a new connection announces, none of which changes the sensor.
inline bool onlyAsks(const Element &request)
{
    return startsWith(request.name, "get") || sameName(request.name, "scanWifiNetworks") ||
           sameName(request.name, "keep-alive") || sameName(request.name, "setConnectionMode");
}

// What a setSecurity uploads that the information does not hold: a file's content where the
// information has none, or another.
inline void uploadFaults(const Element *held, const Element &sent, const std::string &where,
                         std::vector<std::string> &faults)
{
    const std::string here = where + "/" + sent.name;
    if (!sent.content.empty() && (held == nullptr || held->content != sent.content))
        faults.push_back(here + ": uploaded, the information holds another content");
    for (const Element &child : sent.children)
        uploadFaults(held != nullptr ? held->child(child.name) : nullptr, child, here, faults);
}

// The faults of any request an untouched dialog sent: a setConfig that differs from the
// configuration read, a setSecurity that switches a protection off, wipes what was read or
// uploads, or any other request that changes something.
inline std::vector<std::string> requestFaults(const Element &config, const Element &infos, const Element &request)
{
    if (sameName(request.name, "setConfig"))
        return configFaults(config, request);
    if (onlyAsks(request))
        return {};
    if (!sameName(request.name, "setSecurity"))
        return {request.name + ": sent by a dialog accepted untouched"};
    std::vector<std::string> faults = securityFaults(infos, request);
    for (const Element &child : request.children)
        uploadFaults(infos.child("security"), child, "setSecurity", faults);
    return faults;
}

} // namespace untouched
