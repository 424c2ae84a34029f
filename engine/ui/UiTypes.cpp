#include "engine/ui/UiTypes.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/StyledLabel.h"

namespace engine {

void RegisterUiTypes() {
    Register<Sprite>("Sprite");
    Register<Canvas>("Canvas");
    Register<RectTransform>("RectTransform");
    // The shared base first: the widgets' colour and raycast fields are declared on it.
    Register<Graphic>("Graphic");
    Register<Image>("Image");
    Register<Label>("Label");
    Register<StyledLabel>("StyledLabel");
    Register<Button>("Button");
    Register<ScrollView>("ScrollView");
    Register<Joystick>("Joystick");
}

}  // namespace engine
