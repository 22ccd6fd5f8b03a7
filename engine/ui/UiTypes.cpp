/*
 * Tells the type registry which UI classes, records and assets data may name, and which keys each
 * accepts. A key added with Field is tied to a member itself, while one added with Property goes
 * through the class's setter. The strings are the spelling used in data, so renaming one here
 * means changing the data too. All of it happens in one function, which works on the shared
 * registry instance.
 */
#include "engine/ui/UiTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpotlightMask.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldSprite.h"
#include "engine/ui/WorldText.h"

namespace engine {

void RegisterUiTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("referenceResolution", &Canvas::referenceResolution);
    // Only the five designer values are listed; the laid-out size and the resolved flag are
    // private results of layout and have no key.
    r.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("pivot", &RectTransform::pivot);
    r.Register<Image>("Image")
        .Property("sprite", &Image::SetSprite)
        .Property("color", &Image::SetColor)
        .Property("raycastTarget", &Image::SetRaycastTarget);
    r.Register<FixedJoystick>("FixedJoystick")
        .Field("handleRange", &FixedJoystick::handleRange)
        .Field("deadZone", &FixedJoystick::deadZone)
        .Field("background", &FixedJoystick::background)
        .Field("handle", &FixedJoystick::handle);
    // Inherit brings in the keys registered for Image, so only the cut-out has to be added here.
    r.Register<SpotlightMask>("SpotlightMask").Inherit<Image>().Field("cutout", &SpotlightMask::cutout);
    r.Register<Text>("Text")
        .Property("text", &Text::SetText)
        .Property("fontSize", &Text::SetFontSize)
        .Property("alignment", &Text::SetAlignment)
        .Property("color", &Text::SetColor)
        .Property("raycastTarget", &Text::SetRaycastTarget);
    // A record is a plain value without a component of its own; this one is the type behind
    // Button's "colors" key.
    r.RegisterRecord<ButtonColors>("ButtonColors")
        .Field("normalColor", &ButtonColors::normalColor)
        .Field("pressedColor", &ButtonColors::pressedColor)
        .Field("disabledColor", &ButtonColors::disabledColor);
    // The bindings of "onClick" name methods, which must already be in the UI method table when
    // the data is read, or the event's reader reports them as unknown.
    r.Register<Button>("Button")
        .Property("interactable", &Button::SetInteractable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("colors", &Button::colors)
        .Field("onClick", &Button::onClick)
        .Field("onInteractableChanged", &Button::onInteractableChanged);
    r.Register<WorldText>("WorldText")
        .Property("text", &WorldText::SetText)
        .Property("size", &WorldText::SetSize)
        .Property("color", &WorldText::SetColor);
    r.Register<WorldSprite>("WorldSprite")
        .Property("sprite", &WorldSprite::SetSprite)
        .Property("color", &WorldSprite::SetColor);
    // The atlas list reader asks for this record by its type for each entry, so these are the keys
    // a sprite entry can have.
    r.RegisterRecord<SpriteDefinition>("SpriteDefinition")
        .Field("name", &SpriteDefinition::name)
        .Field("shape", &SpriteDefinition::shape)
        .Field("color", &SpriteDefinition::color)
        .Field("width", &SpriteDefinition::width)
        .Field("height", &SpriteDefinition::height);
    // The list goes through its own FieldCodec specialisation, which adds the name and size
    // checks.
    r.RegisterAsset<SpriteAtlas>("SpriteAtlas").Field("sprites", &SpriteAtlas::sprites);
}

}  // namespace engine
