#pragma once
// The windows of the forms: the main window (QMainWindow with its menu bar) and the modal
// dialogs (QDialog). Each holds a FormView, which builds a widget per control and a menu
// action per menu item and mirrors the form's own properties.

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <map>
#include <memory>
#include <vector>

#include "platform/controls.h"
#include "platform/qt/control_widgets.h"

// Mirrors one menu item into its action (and its submenu, for an item that has items).
class MenuBinding : public ControlObserver {
  public:
    MenuBinding(MenuItem& item, QAction* action);
    ~MenuBinding() override;
    QAction* action() const { return action_; }
    void applyAll();
    void propertyChanged(Control& control, Prop what) override;

  private:
    void applyChecked();
    MenuItem& item_;
    QAction* action_;  // owned by its menu
};

// The client area of a form: its background, with what was printed and drawn on the form
// itself, under the controls.
class FormSurface : public QWidget {
  public:
    FormSurface(const Form& form, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QFont fittedFont(QFont font, const QString& line, int left) const;
    const Form& form_;
};

class FormView : public ControlObserver {
  public:
    // window: the top-level widget; client: the client area inside it, below any menu bar.
    FormView(Form& form, QWidget* window, FormSurface* client, bool modal);
    ~FormView() override;
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;

    Form& form() const { return form_; }
    QWidget* client() const { return client_; }
    QWidget* widgetOf(const Control& control) const;
    QAction* actionOf(const MenuItem& item) const;

    void buildMenus(QMenuBar& bar);
    void applyAll();
    // Tells the form how much the frame, the caption and the menu bar add to the client area.
    void updateFrameExtent();
    // The user moved the window: the form's outer position follows.
    void windowMoved();
    void propertyChanged(Control& control, Prop what) override;

  private:
    void buildWidgets();
    void addMenuItems(QMenu& menu, const std::vector<MenuItem*>& items);
    void applyBounds();
    void applyColors();

    Form& form_;
    QWidget* window_;
    FormSurface* client_;
    bool modal_;
    bool moving_ = false;
    std::vector<std::unique_ptr<WidgetBinding>> widgets_;
    std::vector<std::unique_ptr<MenuBinding>> menus_;
    std::map<const Control*, QWidget*> widgetOf_;
    std::map<const MenuItem*, QAction*> actionOf_;
};

class MainWindow : public QMainWindow {
  public:
    explicit MainWindow(Form& form);
    FormView& view() { return *view_; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    std::unique_ptr<FormView> view_;
};

class DialogWindow : public QDialog {
  public:
    DialogWindow(Form& form, QWidget* parent);
    FormView& view() { return *view_; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void showEvent(QShowEvent* e) override;

  private:
    std::unique_ptr<FormView> view_;
};

// The window flags of a form: a fixed border, and the boxes the form asks for.
Qt::WindowFlags FormWindowFlags(const Form& form, bool dialog);
