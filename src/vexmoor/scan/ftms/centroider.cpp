#include "vexmoor/scan/ftms/centroider.h"

#include <cmath>
#include <span>
#include <stdexcept>

namespace Vexmoor::FTMS {
namespace {

enum class Side { Left, Right };

/// The distance from point `top` to where the profile falls through half its height; 0 when the
/// profile ends or rises again first, or the crossing is out of reach.
double HalfWidth(std::span<const Point> profile, std::size_t top, Side side) {
  const bool left = side == Side::Left;
  const std::size_t available = left ? top : profile.size() - 1 - top;
  const double level = 0.5 * profile[top].intensity;
  for (std::size_t k = 1; k < FTCentroider::MAX_PEAK_SAMPLES_FOR_FWHH_DETECTION && k <= available;
       ++k) {
    const Point& outer = profile[left ? top - k : top + k];
    const Point& inner = profile[left ? top - k + 1 : top + k - 1];
    if (outer.intensity > inner.intensity) break;
    if (outer.intensity < level) {
      const Point& from = left ? outer : inner;
      const Point& to = left ? inner : outer;
      const double crossing = from.mass + (to.mass - from.mass) * (level - from.intensity) /
                                              (to.intensity - from.intensity);
      return left ? profile[top].mass - crossing : crossing - profile[top].mass;
    }
  }
  return 0;
}

Centroid CentroidAt(std::span<const Point> profile, std::size_t top) {
  const Point& left = profile[top - 1];
  const Point& centre = profile[top];
  const Point& right = profile[top + 1];

  // The parabola, with masses counted in spacings from the centre.
  const double spacing = 0.5 * (right.mass - left.mass);
  const double curvature = 0.5 * (left.intensity + right.intensity) - centre.intensity;
  const double offset = 0.25 * (left.intensity - right.intensity) / curvature;
  const double apex = centre.intensity - curvature * offset * offset;
  const double parabolaWidth = 2 * std::sqrt(apex / (-2 * curvature));

  // The parabola stands in for each side that could not be measured.
  const double leftWidth = HalfWidth(profile, top, Side::Left);
  const double rightWidth = HalfWidth(profile, top, Side::Right);
  const double share = (leftWidth == 0 ? 0.5 : 0) + (rightWidth == 0 ? 0.5 : 0);
  const double width = leftWidth + rightWidth + share * parabolaWidth * spacing;

  const double mass = centre.mass + offset * spacing;
  return {.mass = mass, .intensity = apex, .resolution = static_cast<float>(mass / width)};
}

}  // namespace

void FTCentroider::CentroidizeProfileSpectrum(const std::vector<Point>& profile,
                                              std::vector<Centroid>* centroids) const {
  if (!centroids) throw std::invalid_argument("The centroids must not be NULL.");
  if (profile.size() < 3) return;
  centroids->clear();
  for (std::size_t i = 1; i + 1 < profile.size(); ++i) {
    const double intensity = profile[i].intensity;
    if (intensity > profile[i - 1].intensity && intensity > profile[i + 1].intensity) {
      centroids->push_back(CentroidAt(profile, i));
    }
  }
}

}  // namespace Vexmoor::FTMS
