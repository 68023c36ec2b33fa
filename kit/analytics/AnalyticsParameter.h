#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// An immutable, named parameter of an analytics event, of one of the three kinds below; the analytics
// facade sends no other kind. It stands in the game's vocabulary (no namespace) but lives beside the kit's
// facade, whose LogEvent takes it and which may not reach into the game.
class AnalyticsParameter {
public:
    class String;
    class Long;
    class Double;

    virtual ~AnalyticsParameter() = default;
    const std::string& Name() const { return _name; }

protected:
    explicit AnalyticsParameter(std::string name) : _name(std::move(name)) {}

private:
    std::string _name;
};

class AnalyticsParameter::String final : public AnalyticsParameter {
public:
    String(std::string name, std::string value)
        : AnalyticsParameter(std::move(name)), _value(std::move(value)) {}
    const std::string& Value() const { return _value; }

private:
    std::string _value;
};

class AnalyticsParameter::Long final : public AnalyticsParameter {
public:
    Long(std::string name, std::int64_t value) : AnalyticsParameter(std::move(name)), _value(value) {}
    std::int64_t Value() const { return _value; }

private:
    std::int64_t _value;
};

class AnalyticsParameter::Double final : public AnalyticsParameter {
public:
    Double(std::string name, double value) : AnalyticsParameter(std::move(name)), _value(value) {}
    double Value() const { return _value; }

private:
    double _value;
};

// The ordered parameters of one event. An entry may be missing (it is skipped when the event is sent).
using AnalyticsParameterList = std::vector<std::shared_ptr<const AnalyticsParameter>>;
