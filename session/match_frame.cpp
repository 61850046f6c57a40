/*
 * Draws one frame of a match and keeps the frame's timing. DrawMatchFrame measures the time since
 * the last frame, blends the previous and current camera into one view, and builds the projection
 * from it before anything is drawn. The 3D scene then goes from the pitch and sky up through
 * decals, models and figures to effects, and the 2D layer closes the frame and puts weather,
 * panels or menus, and captions on top. The steps share global state: each group sets the lighting
 * mode it needs, and a decal is drawn from the vertex buffers its own transform has just filled,
 * so the order of calls matters.
 */
#include "session/match_frame.h"

#include <algorithm>
#include <cstdlib>

#include "host/crt/crt.h"
#include "match/controls/controllers.h"
#include "match/match_state.h"
#include "match/match_tick.h"
#include "match/officials.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/session_words.h"
#include "match/tackles.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "render/ordering_table.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/text_font.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"
#include "scene/figure_drawing.h"
#include "scene/flares.h"
#include "scene/goal_drawing.h"
#include "scene/goals.h"
#include "scene/light_colour.h"
#include "scene/match_assets.h"
#include "scene/model_walkers.h"
#include "scene/object_shadows.h"
#include "scene/pitch.h"
#include "scene/pitch_drawing.h"
#include "scene/scene_maths.h"
#include "scene/stadium_drawing.h"
#include "scene/swinging_object.h"
#include "scene/transform.h"
#include "session/crowd_effect_drawing.h"
#include "session/match_globals.h"
#include "session/match_loop.h"
#include "session/match_menu_drawing.h"
#include "session/match_overlays.h"
#include "session/match_projection.h"
#include "session/match_text.h"
#include "session/player_markers.h"
#include "session/replay_frames.h"
#include "session/replay_overlays.h"
#include "session/weather_drawing.h"

namespace {

// Switch words of the frame copy of the render switches.
constexpr int kStadiumLit = 0, kBallShadeLit = 1, kPlayersLit = 2, kSkyLighting = 3;
constexpr int kObjectsLit = 4, kCrowdEffects = 7, kSecondSkyLayer = 10;

// Ground distance the eye may move between two camera states before EyeJumped reports a cut, which
// stops the view from being blended.
constexpr std::int32_t kEyeJumpLimit = 2048;
constexpr float kSkyTurnPerMillisecond = 0.000008f;
constexpr std::int32_t kLastSkyBucket = kOrderingBuckets - 1;
constexpr std::int32_t kTwoLayerSkies = 3;  // sky types below it have the second layer
constexpr std::int32_t kFlareTarget = 3;
constexpr std::int32_t kFlareSpread = 15000;
constexpr float kFlareHeight = 1000.0f;
constexpr std::uint32_t kFlareColour = 0xFFFF3001;
constexpr float kRadarScale = 0.9f;
constexpr std::int16_t kKickReplayTick = 25;

// Decals: the spots stand 2816 in from each goal line; a decal is drawn only
// when its vertices lie this far in front of the eye.
constexpr float kPenaltySpotInset = 2816;
constexpr float kSpotDepth = 15.0f;
constexpr float kMarkDepth = 5.0f;
constexpr float kYawToRadians = 0.00153388f;
constexpr std::int16_t kQuarterTurn = 1024;
constexpr float kMarkTemplateLength = 256.0f;
constexpr std::int16_t kSnowFadeLives = 32;
constexpr std::int16_t kFootprintFullLife = 25;
// One twenty-fifth, matching the full-life limit of 25: a life of 24 gives a scale of 0.96, and
// from 25 on the scale is held at 1.
constexpr float kFootprintGrowth = 0.04f;
constexpr float kPi = 3.1415927f;

constexpr std::int32_t kPausedTextId = 11;
constexpr std::int32_t kAttractTextId = 146;
constexpr std::uint32_t kCaptionColour = 0xFFFFFF;
constexpr std::int32_t kCaptionDepth = 1;
constexpr std::int32_t kCaptionPage = 0;  // 21 pixels, white

std::int32_t Switch(int word) { return RenderSwitches.frame.words[word]; }
bool MenuMode() { return MatchOverlays.MatchMenuMode != 0; }
bool MenuOpen() { return MatchLoop.MatchMenuOpen != 0; }
bool Celebration() { return MatchOverlays.GoalCelebrationView != 0; }
bool HighlightsShown() { return MatchSession.BrowsingHighlights != 0; }
// Weather values 3 and 8 both count as snow. In these two, slide marks wear away and footprints
// are drawn.
bool SnowWeather() {
  const std::uint8_t weather = CurrentSettings().Weather;
  return weather == 3 || weather == 8;
}

// Starts at most one flare per frame, so a shortfall of several is made up over several frames.
// The update runs whether or not one was launched.
void LaunchAndUpdateFlares() {
  if (Flares.ActiveFlareCount < kFlareTarget) {
    // The two draws are separate statements because C++ leaves the order of evaluating arguments
    // open; this fixes z as the first number taken from the sequence.
    const std::int32_t z = crt::rand() % kFlareSpread;
    const std::int32_t x = crt::rand() % kFlareSpread;
    LaunchFlare(static_cast<float>(x), kFlareHeight, static_cast<float>(z), kFlareColour);
  }
  UpdateFlares();
}

// A live frame stores the angle that the drawing call returns. While a replay is pending that
// stored angle is passed back in and is not overwritten.
void DrawSwingingObjectOfFrame() {
  if (!ReplayPlayPending())
    MatchFrame.SwingingObjectAngle = DrawSwingingObject(0, 0.0f);
  else
    DrawSwingingObject(1, MatchFrame.SwingingObjectAngle);
}

void DrawScene3D() {
  Renderer.hwfpSetCulling(0);
  // Without the pitch and horizon the buffer is cleared instead, before the sky and the rest are
  // drawn.
  if (MatchGlobalWords.PitchSwitch)
    DrawPitchAndHorizon();
  else
    Renderer.hwfpBufferClear();
  DrawSky();
  LaunchAndUpdateFlares();
  DrawPitchSpots();
  DrawSlideMarks();
  DrawCornerArcsAndFootprints();
  // The lighting mode is global and DrawSky has set it from its own switch, so it is put back to 0
  // before the markers.
  RenderGlobals.LightingMode = 0;
  if (!ReplayPlayPending() && !MenuMode() && !HighlightsShown()) DrawPlayerMarkers();
  Renderer.hwfpSetCulling(1);
  DrawBallAndObjects();
  Renderer.hwfpSetCulling(1);
  if (!MenuMode()) {
    RenderGlobals.LightingMode = Switch(kPlayersLit);
    DrawPlayers();
    if (Match.OfficialsActive) DrawOfficials();
  }
  Renderer.hwfpSetCulling(0);
  // Ends the players' lighting, which the officials share, so that the goals and nets are drawn
  // with mode 0.
  RenderGlobals.LightingMode = 0;
  DrawGoalsAndNets();
  Renderer.hwfpSetCulling(1);
  DrawSwingingObjectOfFrame();
  DrawFlares();
  Renderer.hwfpSetCulling(0);
  if (Switch(kCrowdEffects)) DrawCrowdEffects();
}

// The 2D layer after the 3D scene: with a menu open its pages, and no panels.
void Draw2DLayer() {
  const bool replay_info = ReplayPlayPending() && MatchGlobalWords.ReplayInfoShown &&
                           Match.PenaltyTimer != kKickReplayTick;
  // The software renderer rasters the path's lines at once: drawn before its
  // ordering table, the stadium and the figures would cover them.
  const bool software = RenderPath.SoftwareRendererActive != 0;
  if (replay_info && !software) DrawReplayInfo();
  Renderer.hwfpEndFrame();
  if (replay_info && software) DrawReplayInfo();
  DrawWeather();
  if (!MenuOpen() && !ReplayPlayPending() && !Celebration()) {
    if (CurrentSettings().MatchOption10) DrawRadar(kRadarScale);
  }
  if (Celebration()) {
    // Undoes the clip that DrawMatchFrame set before the frame started; this has to come before
    // the letterbox itself is drawn.
    ResetLetterboxClip();
    DrawLetterbox();
  }
  // A value of 2 drops the menus and panels here but keeps the overlay, while 1 drops the 3D scene
  // in DrawMatchFrame. Other values draw both.
  if (MatchLoop.MatchViewHidden != 2) {
    if (MenuOpen()) {
      DrawMatchMenus();
      DrawMatchOverlay();
      // The menu path leaves early, so it needs its own unlock to match the lock taken in
      // DrawMatchFrame.
      Renderer.hwfpBufferUnlock();
      return;
    }
    if (!Celebration()) DrawMatchPanels();
  }
  DrawMatchOverlay();
  Renderer.hwfpBufferUnlock();
}

// A flat decal quad placed by `matrix`: drawn only when all its vertices
// (or, with `first_only`, its first) lie deeper than `near`.
bool DecalInFront(const Matrix34& matrix, const SceneVertex (&corners)[4], float near,
                  bool first_only) {
  // Leaves the results in VertexBuffers: the depths are tested here, and callers pass
  // ScreenVertices straight to the draw call. Another transform in between would replace the quad.
  TransformModel(matrix, 4, corners);
  const int checked = first_only ? 1 : 4;
  for (int k = 0; k < checked; ++k)
    if (!(VertexBuffers.ViewVertices[k].z > near)) return false;
  return true;
}

// A decal turned by `angle` about the vertical, scaled across (x) and along
// (z), standing at (x, z).
Matrix34 DecalMatrix(float angle, float across, float up, float along, float x, float z) {
  Matrix34 m;
  MatrixFromAnglesScaled(0, angle, 0, across, up, along, m);
  // Elements 9 and 11 carry the x and z position. The height, element 10, stays as the rotation
  // call left it.
  m.m[9] = x;
  m.m[11] = z;
  return m;
}

// The latest mark follows its player while he still slides.
void StretchLatestMark() {
  SlideMarksBlock& ring = SlideMarkRing;
  const PlayerRecord* slider = ring.LastSlider;
  const std::int32_t cursor = ring.SlideMarkCursor;
  if (!slider || slider->action_class != ACTION_SLIDE || cursor < 0 || cursor >= kSlideMarkEntries)
    return;
  SlideMark& mark = ring.SlideMarks[cursor];
  std::int32_t x = slider->position.x, z = slider->position.z;
  // In odd periods the player's position is mirrored through the pitch centre before it is
  // compared with the mark. On a length of 10000, an x of 3000 becomes 7000.
  if (Match.PeriodCode & 1) {
    x = Pitch.PitchLength - x;
    z = Pitch.PitchWidth - z;
  }
  const std::int32_t dx = std::abs(x - mark.x), dz = std::abs(z - mark.z);
  // Estimates the distance without a square root, as the larger difference plus half the smaller.
  // For 300 and 400 it gives 700 - 150 = 550, where the true value is 500. DrawSlideMarks reads
  // this field as the length of the mark.
  mark.spare = static_cast<std::int16_t>(dx + dz - (std::min(dx, dz) >> 1));
}

// Centres a text on the screen over a translucent box, and draws nothing if there is no font. The
// page is selected before measuring, since the width and height depend on it.
void CaptionOf(std::int32_t text_id) {
  TextFont* font = GameTextFont();
  if (!font) return;
  font->SelectPage(kCaptionPage);
  font->Colour = kCaptionColour;
  const std::int32_t w = font->TextIdWidth(text_id), h = font->Height();
  const std::int32_t space = font->StringWidth(" ");
  const std::int32_t x = (RenderGlobals.ScreenWidth - w) / 2;
  const std::int32_t y = (RenderGlobals.ScreenHeight - h) / 2;
  // The margin is one space width on all four sides. On a 640 wide screen, a text 200 wide with a
  // space of 8 starts at 220, and its box starts at 212 and is 216 wide.
  DrawTranslucentBox2D(x - space, y - space, w + 2 * space, h + 2 * space);
  font->DrawTextId(x, y, kCaptionDepth, text_id);
}

// Accepts null, so callers can pass a ball holder or offender that may not exist. An entry outside
// the figure table also counts as not shown.
bool ShownThisFrame(const PlayerRecord* player) {
  if (!player) return false;
  // The referee's record follows the last player's, at index PlayerCount, and has a figure entry
  // of its own. Other records use their own index.
  const std::int32_t entry = player == &Match.MatchPlayers[Match.PlayerCount] ? kRefereeFigureEntry
                                                                                : player->index;
  return entry >= 0 && entry < kDrawnFigureEntries && FigureDrawing.FigureVisible[entry] != 0;
}

// Incident labels come first and do not exclude the ones after them. A network game outside menu
// mode then labels the controlled players and returns, so the ball holder's label is not reached.
void DrawNameLabels() {
  if (Match.IncidentState != 0 && Match.SetPieceCamera != 0) {
    if (ShownThisFrame(CardScene.Offender)) DrawPlayerNameLabel(*CardScene.Offender);
    const PlayerRecord& referee = Match.MatchPlayers[Match.PlayerCount];
    if (!ReplayPlayPending() && ShownThisFrame(&referee)) DrawPlayerNameLabel(referee);
  }
  if (NetGame.NetworkGame && !MenuMode()) {
    const std::int32_t count = BoundControllerCount();
    // With one or two controllers bound, a network game draws no controller labels.
    if (count < 3) return;
    for (std::int32_t slot = 0; slot < count; ++slot) {
      const PlayerRecord* player = ControllerSlots.Controllers[slot].Player;
      if (slot != NetGame.NetLocalController && ShownThisFrame(player))
        DrawPlayerTextLabel(*player, slot);
    }
    return;
  }
  if (CurrentSettings().MatchOption8 && !MenuOpen() && ShownThisFrame(Match.BallHolder))
    DrawPlayerNameLabel(*Match.BallHolder);
}

}  // namespace

void DrawSky() {
  const std::int32_t row = PitchDrawing.HorizonRow;
  const ClipWindowRect& clip = RendererSelection.ClipWindow;
  // The horizon is at or above the top of the window, so no sky would show. Returning before
  // SaveClipWindow keeps the save and restore calls paired.
  if (row <= clip.y0) return;
  SaveClipWindow();
  // With the horizon inside the window, the sky is cut off at its row so that it does not paint
  // over the ground. A horizon below the window leaves the clip as it is.
  if (row < clip.y1) Renderer.hwfpSetClipWindow(-1, -1, -1, row);
  RenderGlobals.LightingMode = Switch(kSkyLighting);
  const MatchAssetsBlock& a = MatchAssets;
  if (a.sky[0] && a.sky[0]->model) DrawBackgroundModel(*a.sky[0]->model, a.sky[0]->matrix, 0);
  if (Switch(kSecondSkyLayer) && a.SkyIndex < kTwoLayerSkies && a.sky[1] && a.sky[1]->model) {
    Matrix34 turned;
    MatrixFromAnglesExact(0, MatchFrame.SkyAngle, 0, 1.0f, turned);
    ConcatMatrix(turned, a.sky_layer_base);
    DrawBackgroundModel(*a.sky[1]->model, turned, 1);
    // Scaling by frame time makes the turning speed independent of the frame rate: a 20 ms frame
    // adds 0.00016. The angle moves on only in frames that draw this layer.
    MatchFrame.SkyAngle += kSkyTurnPerMillisecond * static_cast<float>(MatchFrame.FrameMilliseconds);
  }
  // The sky lies behind everything: the software renderer draws it now and
  // starts the ordering table afresh for the rest of the frame.
  if (RenderPath.SoftwareRendererActive) {
    FlushOrderingTable(OrderingTable, kLastSkyBucket);
    ClearOrderingTable(OrderingTable, kOrderingBuckets);
  }
  RestoreClipWindow();
}


void HandFrameToFigures() {
  FigureDrawing.BlendFrame = FigureBlendFrame();
  FigureDrawing.TickFraction = MatchLoop.InterpolationFraction;
  // -1 tells the figure code that no replay is pending; otherwise it gets the current replay mode.
  FigureDrawing.ReplayViewMode = ReplayPlayPending() ? ReplayState.ReplayMode : -1;
}

// Makes both times equal, so the next DrawMatchFrame measures from now and time spent outside the
// frame loop does not count as one long frame.
void ResetMatchFrameTimers(std::uint32_t now) {
  MatchFrame.FrameTime = MatchFrame.PreviousFrameTime = now;
  MatchFrame.FrameMilliseconds = 0;
}

// Compares x and z only, so a change of height alone is no jump. Differences of 2000 and 400 give
// 2400 - 200 = 2200, a jump; 1500 and 1000 give 2000, which is not. The 64-bit arithmetic keeps
// the subtraction from overflowing.
bool EyeJumped(const CameraViewWords& previous, const CameraViewWords& current) {
  const std::int64_t dx = std::abs(static_cast<std::int64_t>(current.Eye[0]) - previous.Eye[0]);
  const std::int64_t dz = std::abs(static_cast<std::int64_t>(current.Eye[2]) - previous.Eye[2]);
  return dx + dz - (std::min(dx, dz) >> 1) > kEyeJumpLimit;
}

CameraViewWords InterpolateView(const CameraViewWords& previous, const CameraViewWords& current,
                                float fraction, bool cut) {
  if (cut) return current;
  // Starts from the last frame's view, so fields other than Eye and Target keep their values from
  // there. A cut takes the current camera whole.
  CameraViewWords view = MatchFrame.FrameView;
  const float f = fraction;
  for (int k = 0; k < 3; ++k) {
    // A fraction of 0 gives the previous camera and 1 the current one: from 100 to 200 at 0.25 is
    // 125. The cast drops the decimals towards zero.
    view.Eye[k] = static_cast<std::int32_t>(static_cast<float>(previous.Eye[k]) * (1 - f) +
                                            static_cast<float>(current.Eye[k]) * f);
    view.Target[k] = static_cast<std::int32_t>(static_cast<float>(previous.Target[k]) * (1 - f) +
                                               static_cast<float>(current.Target[k]) * f);
  }
  return view;
}

void DrawMatchFrame() {
  MatchFrame.PreviousFrameTime = MatchFrame.FrameTime;
  MatchFrame.FrameTime = ReadMillisecondTimer();
  MatchFrame.FrameMilliseconds = MatchFrame.FrameTime - MatchFrame.PreviousFrameTime;
  if (Celebration()) SetLetterboxClip();
  Renderer.hwfpStartFrame();

  const std::int32_t mode = CurrentCameraMode();
  // Blending across a change of mode, a requested snap or a large jump would sweep the camera
  // through places it never stood, so any of the three shows the current camera directly.
  const bool cut = mode != MatchView.PreviousMode || MatchLoop.CameraSnap != 0 ||
                   EyeJumped(MatchView.PreviousCamera, MatchView.Current);
  // Stored after the comparison above; set earlier, a change of mode would never be noticed.
  MatchView.PreviousMode = mode;
  MatchFrame.FrameView = InterpolateView(MatchView.PreviousCamera, MatchView.Current,
                                         MatchLoop.InterpolationFraction, cut);
  // The frame's lens goes into the projection before the view is built.
  SetProjectionScale();
  SetViewFromEyeTarget(MatchFrame.FrameView.Target, MatchFrame.FrameView.Eye);
  HandFrameToFigures();
  Renderer.hwfpBufferLock();

  if (MatchLoop.MatchViewHidden != 1) DrawScene3D();
  Draw2DLayer();
}

void DrawMatchBall() {
  // Runs even when the ball is then skipped, and before the visibility test and the shade lookup
  // that reads BallDrawPosition.
  UpdateBallDrawState();
  RenderGlobals.LightingMode = Switch(kObjectsLit);
  Instance* ball = MatchAssets.ball;
  if (!ball || !ball->model || !IsInstanceVisible(*ball) || MenuMode()) return;
  // The ball takes the shade of the pitch beneath it only when both switches are on.
  if (Switch(kBallShadeLit) && Switch(kObjectsLit))
    SetLightColour(GetPitchShadeAt(static_cast<float>(BallDraw.BallDrawPosition[0]),
                                   static_cast<float>(BallDraw.BallDrawPosition[2])));
  DrawLitModel(*ball->model, ball->matrix);
  DrawRoundShadow(*ball);
  // Keeps the pitch shade from tinting the models drawn after the ball. It is called whether or
  // not a shade was set.
  RestoreLightColour();
}

void DrawStadiumOfFrame() {
  // The stadium sets the software depth bias of each of its stages itself.
  RenderGlobals.LightingMode = Switch(kStadiumLit);
  DrawStadium(ReadMillisecondTimer(), MatchLoop.MatchPaused != 0);
}

void DrawPitchObjects() {
  RenderGlobals.LightingMode = Switch(kObjectsLit);
  // Empty slots and objects without a model are passed over, so the object lists may be partly
  // filled. The flag decides whether a box shadow is added.
  auto draw = [](const Instance* object, bool shadow) {
    if (!object || !object->model || !IsInstanceVisible(*object)) return;
    DrawLitModel(*object->model, object->matrix);
    if (shadow) DrawBoxShadow(*object);
  };
  for (const Instance* post : GoalObjects.flag_posts) draw(post, true);
  // The engine keeps no countdown that hides a goal-line object.
  for (const Instance* object : GoalObjects.goal_line) draw(object, false);
  for (const Instance* object : GoalObjects.pitch_side) draw(object, true);
}

// The three steps each set the lighting mode from their own switch, so none depends on what the
// one before left behind.
void DrawBallAndObjects() {
  DrawMatchBall();
  DrawStadiumOfFrame();
  DrawPitchObjects();
}

void DrawPitchSpots() {
  const QuadTemplate& spot = MatchGlobalWords.QuadTemplates[kPitchSpotQuad];
  const float xs[3] = {static_cast<float>(Pitch.PitchLength) - kPenaltySpotInset, kPenaltySpotInset,
                       static_cast<float>(Pitch.PitchCentreX)};
  for (const float x : xs) {
    const Matrix34 m = TranslationMatrix(x, 0, Pitch.PitchCentreZ);
    // A spot is tested by its first corner alone, unlike the marks, arcs and footprints, which
    // need all four in front.
    if (DecalInFront(m, spot.corners, kSpotDepth, true))
      Renderer.hwfpDrawFT4(&spot.records[0], VertexBuffers.ScreenVertices, 0, 1);
  }
}

void DrawSlideMarks() {
  // Must come before the loop, so that the newest mark is drawn at the length its player has
  // reached in this frame.
  StretchLatestMark();
  SlideMarksBlock& ring = SlideMarkRing;
  const QuadTemplate& quad = MatchGlobalWords.QuadTemplates[kSlideMarkQuad];
  const bool snow = SnowWeather();
  // The clamp keeps the loop inside the array whatever the stored count is.
  const std::int32_t count = std::clamp<std::int32_t>(ring.SlideMarkCount, 0, kSlideMarkEntries);
  for (std::int32_t i = 0; i < count; ++i) {
    const SlideMark& mark = ring.SlideMarks[i];
    float shrink = 1.0f;
    if (snow) {
      // Life falls by one in each frame that reaches this mark, even if the decal then turns out
      // to lie behind the eye. At zero the mark is skipped for good unless its life is set again.
      std::int16_t& life = ring.SlideMarkSnow[i];
      if (life <= 0) continue;
      // Fading shrinks the mark: a life of 33 still gives 32/32 = 1, 17 gives 0.5, and the last
      // life, 1, gives 0.
      if (life - 1 <= kSnowFadeLives) shrink = static_cast<float>(life - 1) / kSnowFadeLives;
      --life;
    }
    const float angle = static_cast<float>(mark.heading + kQuarterTurn) * kYawToRadians;
    // The template is 256 long, so a mark of 128 is drawn at half its length and one of 512 at
    // twice. Snow shrinks the length together with the width.
    const float along = static_cast<float>(mark.spare) / kMarkTemplateLength * shrink;
    const Matrix34 m = DecalMatrix(angle, shrink, 1.0f, along, mark.x, mark.z);
    // A long mark can begin in front of the eye and end behind it, hence the test of all four
    // corners. The texture follows from the slot number, so a mark keeps the same one from frame
    // to frame.
    if (DecalInFront(m, quad.corners, kMarkDepth, false))
      Renderer.hwfpDrawFT4(&quad.records[i % kSlideMarkTextures], VertexBuffers.ScreenVertices, 1, 1);
  }
}

void DrawCornerArcsAndFootprints() {
  const QuadTemplate& arc = MatchGlobalWords.QuadTemplates[kCornerArcQuad];
  const float l = Pitch.PitchLength, w = Pitch.PitchWidth;
  // Rows hold x, z and angle: one arc template serves all four corners, turned by quarter steps to
  // suit each.
  const float corners[4][3] = {{0, 0, 0}, {l, 0, kPi / 2}, {l, w, kPi}, {0, w, -kPi / 2}};
  for (const auto& c : corners) {
    const Matrix34 m = DecalMatrix(c[2], 1, 1, 1, c[0], c[1]);
    if (DecalInFront(m, arc.corners, kMarkDepth, false))
      Renderer.hwfpDrawFT4(&arc.records[0], VertexBuffers.ScreenVertices, 0, 1);
  }
  if (!SnowWeather()) return;
  const QuadTemplate& foot = MatchGlobalWords.QuadTemplates[kFootprintQuad];
  for (int k = 0; k < kFootprintCount; ++k) {
    const std::int16_t life = MatchTick.FootprintLife[k];
    if (life == 0) continue;
    const Footprint& print = MatchTick.Footprints[k];
    // A life of 10 gives 0.4. Lives are only read here, not counted down as they are for slide
    // marks.
    const float scale = life < kFootprintFullLife ? life * kFootprintGrowth : 1.0f;
    const float angle = static_cast<float>(print.heading) * kYawToRadians;
    const Matrix34 m = DecalMatrix(angle, scale, scale, scale, print.x, print.z);
    if (DecalInFront(m, foot.corners, kMarkDepth, false))
      Renderer.hwfpDrawFT4(&foot.records[0], VertexBuffers.ScreenVertices, 0, 1);
  }
}

// Runs last before the buffer is unlocked, with or without an open menu, so captions lie over
// panels and menu pages. The power meter is not updated while a replay is pending.
void DrawMatchOverlay() {
  if (!ReplayPlayPending()) UpdatePowerMeterPanel();
  DrawNameLabels();
  // An open menu suppresses the paused caption, which would otherwise cover the middle of its
  // page.
  if (MatchLoop.MatchPaused && !MenuOpen()) DrawPausedCaption();
  if (CurrentSettings().MatchFlags & MATCH_ATTRACT) DrawAttractCaption();
}

void DrawPausedCaption() { CaptionOf(kPausedTextId); }
void DrawAttractCaption() { CaptionOf(kAttractTextId); }
