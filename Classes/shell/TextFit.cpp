#include "shell/TextFit.h"

#include "easel/label_ttf.h"

namespace TextFit {

void shrinkToWidth(easel::LabelTTF* label, float width) {
    if (!label) return;
    const float smallest = label->getFontSize() / 2;
    while (label->getContentSize().width > width && label->getFontSize() - 1 >= smallest)
        label->setFontSize(label->getFontSize() - 1);
}

}  // namespace TextFit
