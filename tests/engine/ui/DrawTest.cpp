/*
 * Builds small UI trees, has them drawn into a draw list and inspects the resulting batches,
 * vertices and textures. Tests that mix sprites and canvases go through Renderer::BuildFrame,
 * which needs a camera, and those about UI alone call UISystem::DrawOverlay. The list belongs to
 * the fixture, so a test that draws twice clears it in between. One test steps tweens directly to
 * move UI properties.
 */
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class UiDrawTest : public uitest::UiFixture {
  protected:
    // An opaque 8 x 8 sprite of one colour. Each call builds its own image, and the tests tell
    // batches apart by texture pointer, not by colour.
    static SpritePtr Solid(uint8_t r, uint8_t g, uint8_t b) {
        Image image(8, 8);
        for (int i = 0; i < 64; ++i) {
            image.pixels[i * 4] = r;
            image.pixels[i * 4 + 1] = g;
            image.pixels[i * 4 + 2] = b;
            image.pixels[i * 4 + 3] = 255;
        }
        return Sprite::Create(image, 8);
    }
    DrawList list;
};

TEST_F(UiDrawTest, CanvasesDrawBySortingOrderAfterTheWorld) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform().setPosition({0, 0, -10});
    auto world = Solid(1, 1, 1), low = Solid(2, 2, 2), high = Solid(3, 3, 3);
    GameObject::Create("Ship")->AddComponent<SpriteRenderer>()->setSprite(world);
    Canvas* top = MakeCanvas("Top", 5);
    // High is created before Low but must be drawn after it, so the result depends on the canvas
    // order and not on creation order.
    Panel("High", {540, 960}, {100, 100}, &top->rectTransform())->setSprite(high);
    Panel("Low", {540, 960}, {100, 100})->setSprite(low);  // on the order-0 canvas
    Renderer::BuildFrame(list);
    ASSERT_EQ(list.batches().size(), 3u);
    EXPECT_EQ(list.batches()[0].texture, world->texture().get());
    EXPECT_EQ(list.batches()[1].texture, low->texture().get());
    EXPECT_EQ(list.batches()[2].texture, high->texture().get());
}

TEST_F(UiDrawTest, GroupAlphaFadesEverythingBelowAndZeroSkipsIt) {
    RectTransform* panel = Element("Panel", {540, 960}, {400, 400});
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    UIImage* image = Panel("Icon", {200, 200}, {50, 50}, panel);
    image->setColor(Color(1, 1, 1, 0.5f));
    group->setAlpha(0.5f);
    UISystem::DrawOverlay(list);
    ASSERT_EQ(list.vertices().size(), 4u);
    // The group's alpha multiplies the image's own: 0.5 * 0.5 * 255 is about 64.
    EXPECT_NEAR(list.vertices()[0].a, 64, 1);
    // At zero the image is left out altogether, with no transparent quad in the list.
    group->setAlpha(0);
    list.Clear();
    UISystem::DrawOverlay(list);
    EXPECT_TRUE(list.Empty());
}

TEST_F(UiDrawTest, AWorldSpaceCanvasSortsAmongSprites) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform().setPosition({0, 0, -10});
    auto hull = Solid(5, 5, 5), bar = Solid(6, 6, 6);
    auto* ship = GameObject::Create("Ship");
    ship->AddComponent<SpriteRenderer>()->setSprite(hull);
    auto* barRoot = GameObject::Create("HealthCanvas", &ship->transform());
    auto* worldCanvas = barRoot->AddComponent<Canvas>();
    worldCanvas->setRenderMode(CanvasRenderMode::WorldSpace);
    worldCanvas->setSortingOrder(10);
    worldCanvas->rectTransform().setSizeDelta({100, 20});
    barRoot->transform().setLocalScale({0.01f, 0.01f, 1});  // 1 x 0.2 units
    barRoot->transform().setLocalPosition({0, 1, 0});
    // Centred at {50, 10} with size 100 x 20, the image covers the whole canvas, so its edges are
    // the canvas edges.
    UIImage* fill = Panel("Fill", {50, 10}, {100, 20}, &worldCanvas->rectTransform());
    fill->setSprite(bar);
    Renderer::BuildFrame(list);
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[1].texture, bar->texture().get()) << "order 10 over the hull";
    // One unit above the ship's centre: 192 screen pixels per unit.
    float top = 1e9f;
    // Vertices 0 to 3 are the hull's quad and 4 to 7 the bar's. Screen y grows downwards, so the
    // smallest y is the top edge: 1 unit up plus half the height of 0.2 is 1.1 units, giving 960 -
    // 211.2 = 748.8.
    for (int i = 4; i < 8; ++i) top = std::min(top, list.vertices()[i].y);
    EXPECT_NEAR(top, 960 - 1.1f * 192, 0.5f);
}

TEST_F(UiDrawTest, TweensFadeFillAndMoveUiElements) {
    // Reset here and at the end, because tweens are global: leftovers would be stepped too, and
    // these must not run on after their elements are gone.
    Tweens::Reset();
    RectTransform* panel = Element("Panel", {540, 960}, {400, 400});
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    UIImage* clock = Panel("Clock", {0, 0}, {50, 50}, panel);
    auto* slider = Element("Bar", {0, 0}, {300, 30}, panel)->gameObject().AddComponent<Slider>();
    int changes = 0;
    slider->onValueChanged.Add([&](float) { ++changes; });
    DoFade(*group, 0, 0.5f);
    DoFillAmount(*clock, 3, 0.5f);  // clamped to 1
    clock->setFillAmount(0);
    DoValue(*slider, 0.8f, 0.5f);
    DoAnchorPos(*panel, {100, 100}, 0.5f);
    // 40 steps are about 0.67 s, past the 0.5 s of each tween.
    for (int i = 0; i < 40; ++i) Tweens::Step(1.0f / 60, 1.0f / 60);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FLOAT_EQ(clock->fillAmount(), 1);
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    // The tween sets the slider's value on the way as well as at the end, so listeners hear many
    // changes and not just one.
    EXPECT_GT(changes, 5);
    EXPECT_EQ(panel->anchoredPosition(), Vec2(100, 100));
    EXPECT_EQ(Tweens::Kill(group), 0) << "finished tweens are gone";
    Tweens::Reset();
}

TEST_F(UiDrawTest, LabelsDrawOnceAndRedrawOnlyWhenChanged) {
    auto* label = Element("Title", {540, 960}, {600, 100})->gameObject().AddComponent<Text>();
    label->setText("Deck");
    label->setAlignment(TextAnchor::MiddleCenter);
    UISystem::DrawOverlay(list);
    ASSERT_EQ(list.batches().size(), 1u);
    Texture* texture = list.batches()[0].texture;
    ASSERT_NE(texture, nullptr);
    EXPECT_GT(texture->width(), 40);
    // Centred: the quad's middle is the box's middle.
    float cx = 0;
    // One label is one quad, so a quarter of each of its four x values adds up to the middle.
    for (auto& v : list.vertices()) cx += v.x / 4;
    EXPECT_NEAR(cx, 540, 1.5f);
    // Kept as a number because changing the text may replace the texture, after which the old
    // pointer could not be read.
    int width = texture->width();
    label->setColor(Color::Red());  // a tint, no new pixels
    list.Clear();
    UISystem::DrawOverlay(list);
    // The same texture pointer shows that the colour travels in the vertices: red 255, green 0.
    EXPECT_EQ(list.batches()[0].texture, texture);
    EXPECT_EQ(list.vertices()[0].r, 255);
    EXPECT_EQ(list.vertices()[0].g, 0);
    label->setText("Deck of cards");
    list.Clear();
    UISystem::DrawOverlay(list);
    EXPECT_GT(list.batches()[0].texture->width(), width);
}

}  // namespace
